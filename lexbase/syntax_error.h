#pragma once
// Positioned syntax errors: a message, the line and column of the fault and a two-line
// picture of the source line with a caret under the fault.

#include <cstddef>
#include <memory>
#include <string>

#include "lexbase/errors.h"
#include "lexbase/input.h"
#include "lexbase/io.h"

namespace lexbase {

/// A syntax error. Its text is "%s on line %d and column %d\n%s" of Message, Line, Column,
/// Context.
class Error final : public ErrorValue {
public:
  std::string Message;
  int64_t Line = 0;   // 1-based
  int64_t Column = 0; // 1-based, in code points
  std::string Context;

  std::string Text() const override;
};

/// Line, column and source picture of a byte offset.
struct Place {
  int64_t line;
  int64_t col; // the true column, also when the excerpt is cut around the fault
  std::string context;
};

/// A new error at byte `offset` of the text that `r` holds. `message` is used as it stands:
/// callers format it beforehand (see `Format`), so a percent sign in it stays as written.
std::shared_ptr<const Error> NewError(ByteReader *r, ptrdiff_t offset, std::string message);
/// A new error at the current position of `l`.
std::shared_ptr<const Error> NewErrorLexer(const Input &l, std::string message);
/// The line, column and two-line context of byte `offset` in the text of `r`.
Place Position(ByteReader *r, ptrdiff_t offset);
/// A short text that shows the code point safely: the character itself when graphic,
/// "0x%02X" below 0x80, else "U+%04X".
std::string Printable(char32_t r);

/// printf-style formatting into a std::string.
std::string Format(const char *fmt, ...) __attribute__((format(printf, 1, 2)));

} // namespace lexbase
