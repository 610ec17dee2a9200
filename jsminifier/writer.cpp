// The output primitives: every byte of minified text passes through here.

#include <cstdint>
#include <functional>

#include "jsminifier/state.h"
#include "jssyntax/token.h"

namespace jsminifier {

bool startsWithScriptClose(std::string_view b) {
  constexpr std::string_view script = "/script";
  if (b.size() < script.size()) return false;
  for (size_t i = 0; i < script.size(); i++) {
    char c = b[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != script[i]) return false;
  }
  return true;
}

void jsMinifier::write(std::string_view b) {
  if ((needsSpace && jssyntax::IsIdentifierContinue(b)) ||
      (spaceBefore != 0 && !b.empty() && b[0] == spaceBefore))
    w.Write(spaceBytes);
  w.Write(b);

  // `scratch` is rewritten for the next literal, possibly before `prev` is looked at again,
  // so text from it is kept as a copy; all other text (input, arena, constants) stays put.
  std::less<const char *> before;
  const char *first = scratch.data();
  if (!b.empty() && !before(b.data(), first) && before(b.data(), first + scratch.capacity())) {
    prevCopy_.assign(b);
    prev = prevCopy_;
  } else {
    prev = b;
  }
  needsSpace = false;
  expectExpr = expectAny;
  spaceBefore = 0;
}

void jsMinifier::writeSpaceAfterIdent() {
  // A regular-expression literal would take a following word in as flags; "/=" is caught as
  // well, which costs a space but is harmless.
  if (jssyntax::IsIdentifierEnd(prev) || (prev.size() > 1 && prev[0] == '/')) w.Write(spaceBytes);
}

void jsMinifier::writeSemicolon() {
  if (!needsSemicolon) return;
  w.Write(semicolonBytes);
  needsSemicolon = false;
  needsSpace = false;
}

} // namespace jsminifier
