#pragma once
// Error values. Every fallible operation returns an `Err`; an empty one means success.
// Errors are never thrown: the first one is passed up unchanged, and callers that need to
// recognise a particular error compare the shared pointer itself (as with `ErrEOF`). The
// positioned syntax error, one such value, is in "lexbase/syntax_error.h".

#include <memory>
#include <string>
#include <string_view>

namespace lexbase {

/// The interface of every error value: it can tell its text.
class ErrorValue {
public:
  virtual ~ErrorValue() = default;
  /// The text shown to the user.
  virtual std::string Text() const = 0;
};

/// A nullable, shared error handle. Empty means no error.
using Err = std::shared_ptr<const ErrorValue>;

/// An error that is nothing but its text.
class TextError final : public ErrorValue {
public:
  explicit TextError(std::string text) : text_(std::move(text)) {}
  std::string Text() const override { return text_; }

private:
  std::string text_;
};

/// A new error holding `text`.
inline Err NewTextError(std::string text) {
  return std::make_shared<TextError>(std::move(text));
}

/// The end-of-input error: the normal way a scan or a read ends, text "EOF".
extern const Err ErrEOF;

} // namespace lexbase
