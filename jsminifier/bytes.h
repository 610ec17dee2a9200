/*
 * Defines the output texts as compile-time views of string literals, so using one allocates
 * nothing and it stays valid for the whole run. `inline` gives every source file that includes the
 * header the same single definition. Each text is written exactly as spelled: a space or
 * parenthesis appears only where the constant contains it, and the code writing it supplies the
 * rest.
 */
#pragma once
// The fixed texts the minifier's writers emit and its optimizer compares with. Everything else
// written comes from token texts, names and literal data of the tree.

#include <string_view>

namespace jsminifier {

inline constexpr std::string_view spaceBytes = " ";
inline constexpr std::string_view newlineBytes = "\n";
inline constexpr std::string_view starBytes = "*";
inline constexpr std::string_view colonBytes = ":";
inline constexpr std::string_view semicolonBytes = ";";
inline constexpr std::string_view commaBytes = ",";
inline constexpr std::string_view dotBytes = ".";
inline constexpr std::string_view ellipsisBytes = "...";
inline constexpr std::string_view openBraceBytes = "{";
inline constexpr std::string_view closeBraceBytes = "}";
inline constexpr std::string_view openParenBytes = "(";
inline constexpr std::string_view closeParenBytes = ")";
inline constexpr std::string_view openBracketBytes = "[";
inline constexpr std::string_view closeBracketBytes = "]";
// Despite the word Bracket in their names, this text and the next hold a brace. The leading
// parenthesis matters at the start of a statement, where a bare `{` opens a block.
inline constexpr std::string_view openParenBracketBytes = "({";
inline constexpr std::string_view closeParenOpenBracketBytes = "){";
inline constexpr std::string_view notBytes = "!";
inline constexpr std::string_view questionBytes = "?";
inline constexpr std::string_view equalBytes = "=";
inline constexpr std::string_view optChainBytes = "?.";
inline constexpr std::string_view arrowBytes = "=>";
inline constexpr std::string_view zeroBytes = "0";
inline constexpr std::string_view oneBytes = "1";
inline constexpr std::string_view letBytes = "let";
inline constexpr std::string_view getBytes = "get";
inline constexpr std::string_view setBytes = "set";
// Has no trailing space, because one is needed only before a name: `async a` but `async*a` in a
// method. `writeModifier` adds it on demand.
inline constexpr std::string_view asyncBytes = "async";
inline constexpr std::string_view functionBytes = "function";
inline constexpr std::string_view staticBytes = "static";
// The opening parenthesis is included, so a writer owes only the closing one; adding
// `openParenBytes` too would give `if((`.
inline constexpr std::string_view ifOpenBytes = "if(";
inline constexpr std::string_view elseBytes = "else";
inline constexpr std::string_view withOpenBytes = "with(";
inline constexpr std::string_view withBytes = "with";
inline constexpr std::string_view doBytes = "do";
inline constexpr std::string_view whileOpenBytes = "while(";
inline constexpr std::string_view forOpenBytes = "for(";
inline constexpr std::string_view forAwaitOpenBytes = "for await(";
inline constexpr std::string_view inBytes = "in";
inline constexpr std::string_view ofBytes = "of";
inline constexpr std::string_view switchOpenBytes = "switch(";
inline constexpr std::string_view throwBytes = "throw";
inline constexpr std::string_view tryBytes = "try";
inline constexpr std::string_view catchBytes = "catch";
inline constexpr std::string_view finallyBytes = "finally";
inline constexpr std::string_view importBytes = "import";
inline constexpr std::string_view exportBytes = "export";
inline constexpr std::string_view fromBytes = "from";
inline constexpr std::string_view returnBytes = "return";
inline constexpr std::string_view classBytes = "class";
inline constexpr std::string_view asSpaceBytes = "as ";
inline constexpr std::string_view asyncSpaceBytes = "async ";
inline constexpr std::string_view spaceDefaultBytes = " default";
// The leading space separates the word from `class` or the class name. What follows may need none,
// as in `extends(a)`, so no trailing space is built in.
inline constexpr std::string_view spaceExtendsBytes = " extends";
inline constexpr std::string_view yieldBytes = "yield";
inline constexpr std::string_view newBytes = "new";
inline constexpr std::string_view openNewBytes = "(new";
inline constexpr std::string_view newTargetBytes = "new.target";
inline constexpr std::string_view importMetaBytes = "import.meta";
inline constexpr std::string_view nanBytes = "NaN";
inline constexpr std::string_view undefinedBytes = "undefined";
inline constexpr std::string_view infinityBytes = "Infinity";
inline constexpr std::string_view nullBytes = "null";
// Same value as the global `undefined` in 6 characters instead of 9, and no local variable can
// shadow it.
inline constexpr std::string_view voidZeroBytes = "void 0";
inline constexpr std::string_view groupedVoidZeroBytes = "(void 0)";
inline constexpr std::string_view oneDivZeroBytes = "1/0";
// The parentheses keep the division together: `2/(1/0)` is 0, while `2/1/0` is Infinity.
inline constexpr std::string_view groupedOneDivZeroBytes = "(1/0)";
// `!0` is true and `!1` below is false. Before a member access they need the grouped forms, since
// `!0[a]` negates `0[a]`.
inline constexpr std::string_view notZeroBytes = "!0";
inline constexpr std::string_view groupedNotZeroBytes = "(!0)";
inline constexpr std::string_view notOneBytes = "!1";
inline constexpr std::string_view groupedNotOneBytes = "(!1)";
inline constexpr std::string_view debuggerBytes = "debugger";
// Directly after a `<`, a regular expression starting with this text would spell `</script>`,
// which ends an inline script in HTML.
inline constexpr std::string_view regExpScriptBytes = "/script>";

} // namespace jsminifier
