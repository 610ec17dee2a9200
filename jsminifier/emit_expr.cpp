// Expression emission: every expression with the fewest parentheses and spaces that still
// parse back to the same meaning.
//
// Parentheses come from the group nodes of the tree, kept only where the level of what they
// hold is lower than its position requires, and from a few fixed forms chosen here. Decisions
// that depend on the text written so far are the writer's.
//
// The recursion follows the tree, whose depth the parser bounds, except along chains, which
// the parser lets grow as long as the input: binary operators down their left operand
// (`a+b+c`), member accesses, calls and tagged templates down their object (`a.b().c`), and
// conditionals down their last branch (`a?b:c?d:e`, as the statement optimizer makes from
// `else if`). A chain is written with a loop: going down, each link writes what comes before
// its left part and keeps in `chain` what comes after; then, going back up, what each kept.
// Each expression kind has its own out-of-line writer so that the frame of `minifyExpr`, which
// every level passes through, stays small. For the same reason the writers here put `inFor`
// and `groupedStmt` back from plain locals rather than through a `lexbase::SaveAndRestore`
// guard.

#include <cstring>
#include <span>
#include <type_traits>

#include "jsminifier/expr_rewrites.h"
#include "jsminifier/levels.h"
#include "jsminifier/literals.h"
#include "jsminifier/state.h"
#include "lexbase/move_bytes.h"
#include "registry/number.h"

namespace jsminifier {

using namespace jssyntax;

namespace {

// Whether the chain of member accesses and calls ending in `i` holds an optional link: then
// parentheses around `i` end the short-circuit, and dropping them would extend it.
bool hasOptionalChain(IExpr i) {
  for (;;) {
    if (!i) return false;
    switch (i.kind()) {
    case NodeKind::DotExpr: {
      auto *e = cast<DotExpr>(i);
      if (e->Optional) return true;
      i = e->X;
      continue;
    }
    case NodeKind::IndexExpr: {
      auto *e = cast<IndexExpr>(i);
      if (e->Optional) return true;
      i = e->X;
      continue;
    }
    case NodeKind::CallExpr: {
      auto *e = cast<CallExpr>(i);
      if (e->Optional) return true;
      i = e->X;
      continue;
    }
    case NodeKind::TemplateExpr: {
      auto *e = cast<TemplateExpr>(i);
      if (e->Optional) return true;
      i = e->Tag;
      continue;
    }
    default:
      return false;
    }
  }
}

// Writes the number literal `data` as `shorten` rewrites it in place, over a copy on the
// stack for all but the longest literals.
template <class Shorten>
void writeShortened(jsMinifier &m, std::string_view data, Shorten shorten) {
  char buf[64];
  std::span<char> r;
  if (data.size() <= sizeof buf) {
    // Literals are short: a move without a library call.
    lexbase::MoveBytes(buf, data.data(), data.size());
    r = shorten(std::span<char>(buf, data.size()));
  } else {
    std::string &s = m.scratch();
    s.assign(data);
    r = shorten(std::span<char>(s.data(), s.size()));
  }
  m.write(std::string_view(r.data(), r.size()));
}

// Writes a decimal or integer literal that needs shortening. Out of line, so that the frame
// of `minifyLiteral` stays small for the numbers already in their shortest form.
[[gnu::noinline]] void minifyDecimal(jsMinifier &m, std::string_view data, int prec) {
  writeShortened(m, data, [prec](std::span<char> b) { return decimalNumberInPlace(b, prec); });
}

// Writes a binary, octal or hexadecimal literal.
void minifyRadixNumber(jsMinifier &m, std::string_view data, int prec) {
  writeShortened(m, data, [prec](std::span<char> b) { return radixNumberInPlace(b, prec); });
}

// Writes a literal other than a decimal or integer one.
[[gnu::noinline]] void minifyOtherLiteral(jsMinifier &m, LiteralExpr *e, OpPrec prec) {
  std::string &s = m.scratch();
  switch (e->TokenType) {
  case StringToken:
    if (isPlainString(e->Data)) {
      if (e->Data[0] == '"') return m.write(e->Data);
      s.assign(e->Data);
      s.front() = s.back() = '"';
      return m.write(s);
    }
    s.assign(e->Data);
    return m.write(minifyString(s, m.o.minVersion(2015)));
  case RegExpToken:
    s.assign(e->Data);
    return m.writeRegExp(minifyRegExp(s));
  case BinaryToken:
  case OctalToken:
  case HexadecimalToken:
    return minifyRadixNumber(m, e->Data, static_cast<int>(m.o.Precision));
  case TrueToken:
    return m.write(prec >= OpUpdate ? groupedNotZeroBytes : notZeroBytes);
  case FalseToken:
    return m.write(prec >= OpUpdate ? groupedNotOneBytes : notOneBytes);
  default:
    return m.write(e->Data);
  }
}

// Writes a literal (`StringToken` to `HexadecimalToken`, true, false, null, this, ...).
[[gnu::noinline]] void minifyLiteral(jsMinifier &m, LiteralExpr *e, OpPrec prec) {
  if (e->TokenType != DecimalToken && e->TokenType != IntegerToken)
    return minifyOtherLiteral(m, e, prec);
  const int precision = static_cast<int>(m.o.Precision);
  if (isShortDecimal(e->Data, precision)) return m.write(e->Data);
  minifyDecimal(m, e->Data, precision);
}

// Writes the global `undefined` as `void 0` and the global `Infinity` as `1/0`; returns
// whether `v` was one of them.
[[gnu::noinline]] bool writeGlobalConstant(jsMinifier &m, Var *v, OpPrec prec) {
  if (isGlobal(v, undefinedBytes)) {
    m.write(prec >= OpUpdate ? groupedVoidZeroBytes : voidZeroBytes);
    return true;
  }
  if (isGlobal(v, infinityBytes)) {
    m.write(prec >= OpExp ? groupedOneDivZeroBytes : oneDivZeroBytes);
    return true;
  }
  return false;
}

// Writes the variable `v`. Inline where operands are written, the most common of which are
// variables: the call would cost about as much as the write.
[[gnu::always_inline]] inline void writeVar(jsMinifier &m, Var *v, OpPrec prec) {
  const Var *f = v->Final();
  // Declared names, nearly all of them, and names of other lengths are written as they are.
  if (f->Decl == NoDecl &&
      (f->Data.size() == undefinedBytes.size() || f->Data.size() == infinityBytes.size()) &&
      writeGlobalConstant(m, v, prec))
    return;
  m.write(f->Data);
}

[[gnu::noinline]] void minifyVarExpr(jsMinifier &m, Var *v, OpPrec prec) { writeVar(m, v, prec); }

void minifyMemberChain(jsMinifier &m, IExpr i, OpPrec prec);
void minifyBinaryExpr(jsMinifier &m, BinaryExpr *e, OpPrec prec);

// Writes `i` as `minifyExpr` does, writing a variable, or calling the writer of a literal, a
// member access or call, or a binary expression, the most common operands, directly: none is
// rewritten first, and the writer's frame is the only one.
[[gnu::always_inline]] inline void minifyOperand(jsMinifier &m, IExpr i, OpPrec prec) {
  if (auto *v = dyn_cast<Var>(i)) return writeVar(m, v, prec);
  if (auto *l = dyn_cast<LiteralExpr>(i)) return minifyLiteral(m, l, prec);
  if (isa<DotExpr>(i) || isa<CallExpr>(i)) return minifyMemberChain(m, i, prec);
  if (auto *b = dyn_cast<BinaryExpr>(i)) return minifyBinaryExpr(m, b, prec);
  m.minifyExpr(i, prec);
}

// Writes the target of an assignment or update, or the operand of `delete`. A variable is
// written by its name: `void 0` and `1/0` cannot be assigned to, and deleting them is true
// where deleting the global `undefined` or `Infinity` is false. Inline: every assignment
// written passes through it.
[[gnu::always_inline]] inline void minifyTarget(jsMinifier &m, IExpr x, OpPrec prec) {
  if (auto *v = dyn_cast<Var>(innerExpr(x))) return m.write(v->Final()->Data);
  m.minifyExpr(x, prec);
}

// Writes an operand of `??`. A group holding another `??` needs no parentheses there:
// `a??(b??c)` means `a??b??c`.
void minifyNullishOperand(jsMinifier &m, IExpr x, OpPrec prec) {
  IExpr inner = x;
  while (isa<GroupExpr>(inner) && exprPrec(inner) == OpCoalesce)
    inner = cast<GroupExpr>(inner)->X;
  m.minifyExpr(inner, prec);
}

// The level of `i` as the writer spells it: `true` and `false` are written `!0` and `!1`,
// the global `undefined` `void 0` and `Infinity` `1/0`, which bind less tightly than the names.
OpPrec writtenPrec(IExpr i) {
  IExpr inner = innerExpr(i);
  if (auto *l = dyn_cast<LiteralExpr>(inner);
      l && (l->TokenType == TrueToken || l->TokenType == FalseToken))
    return OpUnary;
  if (auto *v = dyn_cast<Var>(inner)) {
    if (isGlobal(v, undefinedBytes)) return OpUnary;
    if (isGlobal(v, infinityBytes)) return OpMul;
  }
  return exprPrec(i);
}

// At the top of a statement `(a,b)&&c` is `a,b&&c`: when the left operand `x` of a binary
// expression with left level `precLeft` is a group of such a comma expression, writes the
// items before the last and returns the last, which stays the left operand. Returns `x`
// otherwise.
IExpr writeCommaPrefix(jsMinifier &m, IExpr x, OpPrec precLeft) {
  auto *g = dyn_cast<GroupExpr>(x);
  if (g == nullptr) return x;
  auto *comma = dyn_cast<CommaExpr>(g->X);
  if (comma == nullptr || comma->List.empty()) return x;
  OpPrec last = writtenPrec(comma->List.back());
  if (last < OpAnd || last < precLeft) return x;
  // The last item is written at the level the left position needs, since rewriting it may
  // lower its level (`(a,!(b&&c))&&d` must not become `a,!b||!c&&d`).
  const uint32_t n = comma->List.size();
  for (uint32_t k = 0; k + 1 < n; k++) {
    m.minifyExpr(comma->List[k], OpExpr);
    m.write(commaBytes);
  }
  return comma->List.back();
}

// Writes the binary expression `e` and the chain of binary expressions down its left operands.
[[gnu::noinline]] void minifyBinaryExpr(jsMinifier &m, BinaryExpr *e, OpPrec prec) {
  const size_t base = m.chain.size();
  // The innermost link, whose left part is no binary expression, is held here rather than on
  // the stack: most binary expressions are that one link (`a+b`, `a=b`).
  IExpr y;
  TokenType op = ErrorToken;
  bool paren = false, held = false;
  for (;;) {
    // Only `+` joins string literals: the other operators skip the call.
    if (e->Op == AddToken) m.mergeBinaryExpr(e);
    if (!e->X) {
      m.minifyExpr(e->Y, prec);
      break;
    }
    OpPrec precLeft = binaryLeftPrecMap[e->Op];
    IExpr left = prec <= OpExpr ? writeCommaPrefix(m, e->X, precLeft) : e->X;
    if (e->Op == InToken || e->Op == InstanceofToken) {
      // In a `for` head `in` is enclosed, and inside the parentheses the rest of the chain
      // needs none.
      paren = e->Op == InToken && m.inFor;
      if (paren) {
        m.write(openParenBytes);
        m.inFor = false;
      }
      op = e->Op;
      y = e->Y;
    } else {
      jsMinifier::binaryForm form = jsMinifier::hasShorterForm(e->Op)
                                        ? m.shortenBinary(e, left)
                                        : jsMinifier::binaryForm{e->Op, left, e->Y};
      op = form.op;
      y = form.y;
      paren = false;
      if (binaryOpPrecMap[op] == OpAssign) {
        held = true;
        minifyTarget(m, form.x, precLeft);
        break;
      }
      left = form.x;
      // A group holding another `??` needs no parentheses as an operand of `??`.
      if (op == NullishToken)
        while (isa<GroupExpr>(left) && exprPrec(left) == OpCoalesce)
          left = cast<GroupExpr>(left)->X;
    }
    if (auto *b = dyn_cast<BinaryExpr>(left)) {
      m.chain.push(e, y, op, paren);
      e = b;
      prec = precLeft;
      continue;
    }
    held = true;
    minifyOperand(m, left, precLeft);
    break;
  }
  while (held || m.chain.size() > base) {
    if (!held) {
      jsMinifier::chainLink link = m.chain.pop();
      op = link.op;
      y = link.y;
      paren = link.paren;
    }
    held = false;
    m.writeOperator(op);
    if (op == NullishToken)
      minifyNullishOperand(m, y, binaryRightPrecMap[op]);
    else
      minifyOperand(m, y, binaryRightPrecMap[op]);
    if (paren) {
      m.write(closeParenBytes);
      m.inFor = true;
    }
  }
}

[[gnu::noinline]] void minifyUnaryExpr(jsMinifier &m, UnaryExpr *e) {
  TokenType op = e->Op;
  if (op == PostIncrToken || op == PostDecrToken) {
    minifyTarget(m, e->X, unaryPrecMap[op]);
    m.writeOperator(op);
    return;
  }
  // After "<" the operand of "!" is written as it is, behind the writer's guard against "<!--".
  bool guarded = m.writeOperator(op);
  if (op == NotToken && !guarded) {
    if (std::string_view digit = jsMinifier::truthDigit(e->X); !digit.empty())
      return m.write(digit);
  }
  if (op == PreIncrToken || op == PreDecrToken || op == DeleteToken)
    return minifyTarget(m, e->X, unaryPrecMap[op]);
  minifyOperand(m, e->X, unaryPrecMap[op]);
}

void minifyCondExpr(jsMinifier &m, CondExpr *e);
inline void minifyRewritten(jsMinifier &m, IExpr i, OpPrec prec);

[[gnu::noinline]] void minifyGroupExpr(jsMinifier &m, GroupExpr *g, OpPrec prec) {
  // Parentheses around parentheses add nothing; a conditional inside is optimized once, for the
  // position of the outermost ones, and what comes out as a conditional is written as it is.
  if (auto *c = dyn_cast<CondExpr>(innerExpr(g->X))) g->X = m.optimizeGroupedCondExpr(c, prec);
  // Merged string literals need no parentheses: `("a"+"b").length` is `"ab".length`.
  if (auto *b = dyn_cast<BinaryExpr>(g->X)) {
    m.mergeBinaryExpr(b);
    if (!b->X) g->X = b->Y;
  }
  auto *cond = dyn_cast<CondExpr>(g->X);
  if (exprPrec(g->X) >= prec) return cond ? minifyCondExpr(m, cond) : m.minifyExpr(g->X, prec);
  bool inFor = m.inFor;
  m.inFor = false;
  m.write(openParenBytes);
  if (cond)
    minifyCondExpr(m, cond);
  else
    minifyOperand(m, g->X, OpExpr);
  m.write(closeParenBytes);
  m.inFor = inFor;
}

// Writes the conditional `e` and the chain of conditionals down its last branch.
[[gnu::noinline]] void minifyCondExpr(jsMinifier &m, CondExpr *e) {
  for (;;) {
    minifyOperand(m, e->Cond, OpCoalesce);
    m.write(questionBytes);
    minifyOperand(m, e->X, OpAssign);
    m.write(colonBytes);
    auto *next = dyn_cast<CondExpr>(e->Y);
    if (next == nullptr) return minifyOperand(m, e->Y, OpAssign);
    // What `minifyExpr` does, without the recursion.
    IExpr y = m.optimizeCondExpr(next, OpAssign);
    e = dyn_cast<CondExpr>(y);
    if (e == nullptr) return minifyRewritten(m, y, OpAssign);
  }
}

[[gnu::noinline]] void minifyCommaExpr(jsMinifier &m, CommaExpr *e) {
  // An item may itself be written as a comma expression, without parentheses: the items run
  // in the same order and the last gives the value. So joined statements keep the forms of a
  // statement's top level (`a,b&&c` for `(a,b)&&c`).
  bool first = true;
  for (IExpr item : e->List) {
    if (!first) m.write(commaBytes);
    first = false;
    minifyOperand(m, item, OpExpr);
  }
}

[[gnu::noinline]] void minifyObjectExpr(jsMinifier &m, ObjectExpr *e) {
  bool inFor = m.inFor;
  m.inFor = false;
  // At the start of a statement or arrow body "{" would open a block.
  bool grouped = m.expected() != expectAny;
  m.write(grouped ? openParenBracketBytes : openBraceBytes);
  bool first = true;
  for (Property &p : e->List) {
    if (!first) m.write(commaBytes);
    first = false;
    m.minifyProperty(p);
  }
  m.write(closeBraceBytes);
  if (grouped) m.groupedStmt = true;
  m.inFor = inFor;
}

[[gnu::noinline]] void minifyArrayExpr(jsMinifier &m, ArrayExpr *e) {
  bool inFor = m.inFor;
  m.inFor = false;
  m.write(openBracketBytes);
  const int precision = static_cast<int>(m.o.Precision);
  bool first = true;
  for (const Element &el : e->List) {
    const IExpr value = el.Value();
    if (!first) {
      // A number in its shortest form, the common item of long arrays, goes out with its
      // comma in one write, as `minifyLiteral` would write it; another number is shortened
      // right away, without `minifyLiteral` asking the same questions again.
      if (auto *l = dyn_cast<LiteralExpr>(value);
          l != nullptr && !el.Spread() &&
          (l->TokenType == DecimalToken || l->TokenType == IntegerToken)) {
        if (isShortDecimal(l->Data, precision)) {
          m.writeCommaAnd(l->Data);
        } else {
          m.write(commaBytes);
          minifyDecimal(m, l->Data, precision);
        }
        continue;
      }
      m.write(commaBytes);
    }
    first = false;
    if (el.Spread()) m.write(ellipsisBytes);
    minifyOperand(m, value, OpAssign);
  }
  // A final hole counts: `[a,,]` has length 2.
  if (!e->List.empty() && !e->List.back().Value()) m.write(commaBytes);
  m.write(closeBracketBytes);
  m.inFor = inFor;
}

// Member accesses, calls and tagged templates. Each writes its object (its callee, its tag)
// and then its own part after it, which is where the chain continues (`isMemberLink`).

// Writes `(1).a` as `1..a` and `(1.5).a` as `1.5.a` when `e` is such an access of a number in
// parentheses; returns whether it was.
bool writeNumberDot(jsMinifier &m, DotExpr *e) {
  auto *g = dyn_cast<GroupExpr>(e->X);
  if (g == nullptr) return false;
  auto *lit = dyn_cast<LiteralExpr>(g->X);
  if (lit == nullptr || (lit->TokenType != DecimalToken && lit->TokenType != IntegerToken))
    return false;
  std::string &s = m.scratch();
  s.assign(lit->Data);
  std::string_view num = lit->TokenType == DecimalToken
                             ? decimalNumber(s, static_cast<int>(m.o.Precision))
                             : std::string_view(s);
  m.write(num);
  if (num.find_first_of(".eEn") == std::string_view::npos) m.write(dotBytes);
  m.write(dotBytes);
  m.write(e->Y);
  return true;
}

// Writes the part of the index expression `e` after its object.
void writeIndexPart(jsMinifier &m, IndexExpr *e) {
  if (e->Optional) m.write(optChainBytes);
  if (auto *lit = dyn_cast<LiteralExpr>(e->Y); lit != nullptr && lit->TokenType == StringToken) {
    std::string_view key = lit->Data.substr(1, lit->Data.size() - 2);
    if (AsIdentifierName(key)) {
      // `a["b"]` is `a.b`.
      if (e->Optional) return m.write(key);
      return m.writeDotAnd(key);
    }
    if (IsCanonicalNumber(key)) {
      // `a["1"]` is `a[1]`: the number names the same property.
      std::string &s = m.scratch();
      s.assign(key);
      std::span<char> num = registry::Number(std::span<char>(s.data(), s.size()), 0);
      s.resize(num.size());
      m.write(openBracketBytes);
      m.write(s);
      return m.write(closeBracketBytes);
    }
  }
  bool inFor = m.inFor;
  m.inFor = false;
  m.write(openBracketBytes);
  minifyOperand(m, e->Y, OpExpr);
  m.write(closeBracketBytes);
  m.inFor = inFor;
}

// Writes the part of the tagged template `e` after its tag.
void writeTemplatePart(jsMinifier &m, TemplateExpr *e) {
  if (e->Optional) m.write(optChainBytes);
  bool inFor = m.inFor;
  m.inFor = false;
  // A tagged template receives its raw text: its escapes are never touched.
  for (TemplatePart &part : e->List) {
    m.write(part.Value);
    m.minifyExpr(part.Expr, OpExpr);
  }
  m.write(e->Tail);
  m.inFor = inFor;
}

// Writes the part of the link `n` after its object.
void writeMemberPart(jsMinifier &m, Node *n) {
  switch (n->Kind) {
  case NodeKind::IndexExpr:
    return writeIndexPart(m, static_cast<IndexExpr *>(n));
  case NodeKind::DotExpr: {
    auto *e = static_cast<DotExpr *>(n);
    if (!e->Optional) return m.writeDotAnd(e->Y);
    m.write(optChainBytes);
    return m.write(e->Y);
  }
  case NodeKind::CallExpr: {
    auto *e = static_cast<CallExpr *>(n);
    bool inFor = m.inFor;
    m.inFor = false;
    if (e->Optional) m.write(optChainBytes);
    m.minifyArguments(e->Args);
    m.inFor = inFor;
    return;
  }
  default:
    return writeTemplatePart(m, static_cast<TemplateExpr *>(n));
  }
}

// Writes the member access, call or tagged template `i` and the chain of them down their
// objects.
[[gnu::noinline]] void minifyMemberChain(jsMinifier &m, IExpr i, OpPrec prec) {
  const size_t base = m.chain.size();
  Node *innermost = nullptr;
  for (;;) {
    // Member accesses and tags take an object at their own level when that is the member
    // level (`new a.b()`), a callee is at call level.
    OpPrec precX = prec >= OpMember ? OpMember : OpCall;
    IExpr x;
    switch (i.kind()) {
    case NodeKind::IndexExpr: {
      auto *e = cast<IndexExpr>(i);
      x = e->X;
      auto *let = dyn_cast<Var>(innerExpr(x));
      if (m.expected() == expectExprStmt && let != nullptr && let->Name() == letBytes) {
        // A statement may not begin with `let[`.
        m.chain.push(e, {}, ErrorToken, false);
        if (prec == OpExpr) {
          m.write(notBytes);
          m.minifyExpr(x, precX);
        } else {
          // Part of a larger expression, perhaps an assignment target, which "!" would break.
          m.write(openParenBytes);
          m.minifyExpr(x, precX);
          m.write(closeParenBytes);
        }
        goto parts;
      }
      break;
    }
    case NodeKind::DotExpr:
      if (writeNumberDot(m, cast<DotExpr>(i))) goto parts;
      x = cast<DotExpr>(i)->X;
      break;
    case NodeKind::CallExpr:
      x = cast<CallExpr>(i)->X;
      precX = OpCall;
      break;
    default:
      x = cast<TemplateExpr>(i)->Tag;
      break;
    }
    if (isMemberLink(x)) {
      m.chain.push(i.get(), {}, ErrorToken, false);
      i = x;
      prec = precX;
      continue;
    }
    // The object ends the chain. The innermost link is not pushed: its part comes first
    // below, and most chains are that one link (`a.b`, `f(x)`).
    // A group around an optional chain keeps its parentheses: `(a?.b).c` throws where
    // `a?.b.c` gives undefined.
    if (isa<GroupExpr>(x) && hasOptionalChain(innerExpr(x))) {
      bool inFor = m.inFor;
      m.inFor = false;
      m.write(openParenBytes);
      m.minifyExpr(innerExpr(x), OpExpr);
      m.write(closeParenBytes);
      m.inFor = inFor;
    } else {
      minifyOperand(m, x, precX);
    }
    innermost = i.get();
    break;
  }
parts:
  while (innermost != nullptr || m.chain.size() > base) {
    Node *n = innermost != nullptr ? innermost : m.chain.pop().node;
    innermost = nullptr;
    writeMemberPart(m, n);
  }
}

[[gnu::noinline]] void minifyNewExpr(jsMinifier &m, NewExpr *e, OpPrec prec) {
  if (e->Args == nullptr && prec > OpLHS && prec != OpNew) {
    // `(new A).b`, `(new A)()`: without arguments `new` may not stand as an object or callee.
    m.write(openNewBytes);
    m.writeSpaceBeforeIdent();
    m.minifyExpr(e->X, OpNew);
    return m.write(closeParenBytes);
  }
  m.write(newBytes);
  m.writeSpaceBeforeIdent();
  if (e->Args == nullptr) return m.minifyExpr(e->X, OpNew);
  m.minifyExpr(e->X, OpMember);
  bool inFor = m.inFor;
  m.inFor = false;
  m.minifyArguments(*e->Args);
  m.inFor = inFor;
}

// An untagged template: its escapes are shortened.
[[gnu::noinline]] void minifyTemplateExpr(jsMinifier &m, TemplateExpr *e) {
  bool inFor = m.inFor;
  m.inFor = false;
  std::string &s = m.scratch();
  for (TemplatePart &part : e->List) {
    s.assign(part.Value);
    m.write(replaceEscapes(s, '`', 1, 2));
    m.minifyExpr(part.Expr, OpExpr);
  }
  s.assign(e->Tail);
  m.write(replaceEscapes(s, '`', 1, 1));
  m.inFor = inFor;
}

[[gnu::noinline]] void minifyYieldExpr(jsMinifier &m, YieldExpr *e) {
  m.write(yieldBytes);
  m.writeSpaceBeforeIdent();
  if (!e->X) return;
  if (e->Generator) {
    m.write(starBytes);
    return m.minifyExpr(e->X, OpAssign);
  }
  // `yield undefined` is `yield`.
  if (auto *v = dyn_cast<Var>(e->X); v != nullptr && isGlobal(v, undefinedBytes)) return;
  m.minifyExpr(e->X, OpAssign);
}

// Writes a function or class expression. At the start of a statement its keyword would begin
// a declaration: it is written after "!" where its value is not used, and in parentheses as
// part of a larger expression, which may call it or assign to a member of it, where "!" would
// not do.
template <typename Decl>
[[gnu::noinline]] void minifyDeclExpr(jsMinifier &m, Decl *decl, OpPrec prec) {
  bool atStmtStart = m.expected() == expectExprStmt;
  if (atStmtStart && prec == OpExpr) m.write(notBytes);
  bool paren = atStmtStart && prec != OpExpr;
  if (paren) m.write(openParenBytes);
  bool groupedStmt = m.groupedStmt, inFor = m.inFor;
  m.groupedStmt = false;
  m.inFor = false;
  if constexpr (std::is_same_v<Decl, FuncDecl>)
    m.minifyFuncDecl(decl, true);
  else
    m.minifyClassDecl(decl);
  m.groupedStmt = groupedStmt;
  m.inFor = inFor;
  if (paren) m.write(closeParenBytes);
}

} // namespace

// With the expression writers: the arguments are mostly variables and literals, which
// `minifyOperand` writes directly.
void jsMinifier::minifyArguments(Args &args) {
  write(openParenBytes);
  bool first = true;
  for (const Arg &a : args.List) {
    if (!first) write(commaBytes);
    first = false;
    if (a.Rest()) write(ellipsisBytes);
    minifyOperand(*this, a.Value(), OpAssign);
  }
  write(closeParenBytes);
}

IExpr jsMinifier::leftmostExpr(IExpr i) {
  for (;;) {
    if (!i) return i;
    switch (i.kind()) {
    case NodeKind::GroupExpr:
      i = cast<GroupExpr>(i)->X;
      continue;
    case NodeKind::BinaryExpr:
      if (!cast<BinaryExpr>(i)->X) return i;
      i = cast<BinaryExpr>(i)->X;
      continue;
    case NodeKind::CondExpr:
      i = cast<CondExpr>(i)->Cond;
      continue;
    case NodeKind::CommaExpr:
      if (cast<CommaExpr>(i)->List.empty()) return i;
      i = cast<CommaExpr>(i)->List[0];
      continue;
    case NodeKind::CallExpr:
      i = cast<CallExpr>(i)->X;
      continue;
    case NodeKind::DotExpr:
      i = cast<DotExpr>(i)->X;
      continue;
    case NodeKind::IndexExpr:
      i = cast<IndexExpr>(i)->X;
      continue;
    case NodeKind::TemplateExpr:
      if (!cast<TemplateExpr>(i)->Tag) return i;
      i = cast<TemplateExpr>(i)->Tag;
      continue;
    case NodeKind::UnaryExpr: {
      auto *u = cast<UnaryExpr>(i);
      if (u->Op != PostIncrToken && u->Op != PostDecrToken) return i;
      i = u->X;
      continue;
    }
    default:
      return i;
    }
  }
}

namespace {

// Writes `i`, which the rewrites of `minifyExpr` have seen already.
[[gnu::always_inline]] inline void minifyRewritten(jsMinifier &m, IExpr i, OpPrec prec) {
  if (!i) return;
  switch (i.kind()) {
  case NodeKind::BinaryExpr:
    return minifyBinaryExpr(m, cast<BinaryExpr>(i), prec);
  case NodeKind::UnaryExpr:
    return minifyUnaryExpr(m, cast<UnaryExpr>(i));
  case NodeKind::GroupExpr:
    return minifyGroupExpr(m, cast<GroupExpr>(i), prec);
  case NodeKind::CondExpr:
    return minifyCondExpr(m, cast<CondExpr>(i));
  case NodeKind::CommaExpr:
    return minifyCommaExpr(m, cast<CommaExpr>(i));
  case NodeKind::LiteralExpr:
    return minifyLiteral(m, cast<LiteralExpr>(i), prec);
  case NodeKind::Var:
    return minifyVarExpr(m, cast<Var>(i), prec);
  case NodeKind::ObjectExpr:
    return minifyObjectExpr(m, cast<ObjectExpr>(i));
  case NodeKind::ArrayExpr:
    return minifyArrayExpr(m, cast<ArrayExpr>(i));
  case NodeKind::IndexExpr:
  case NodeKind::DotExpr:
  case NodeKind::CallExpr:
    return minifyMemberChain(m, i, prec);
  case NodeKind::NewExpr:
    return minifyNewExpr(m, cast<NewExpr>(i), prec);
  case NodeKind::TemplateExpr:
    if (cast<TemplateExpr>(i)->Tag) return minifyMemberChain(m, i, prec);
    return minifyTemplateExpr(m, cast<TemplateExpr>(i));
  case NodeKind::YieldExpr:
    return minifyYieldExpr(m, cast<YieldExpr>(i));
  case NodeKind::FuncDecl:
    return minifyDeclExpr(m, cast<FuncDecl>(i), prec);
  case NodeKind::ClassDecl:
    return minifyDeclExpr(m, cast<ClassDecl>(i), prec);
  case NodeKind::MethodDecl: {
    bool grouped = m.groupedStmt;
    m.groupedStmt = false;
    m.minifyMethodDecl(cast<MethodDecl>(i));
    m.groupedStmt = grouped;
    return;
  }
  case NodeKind::ArrowFunc: {
    bool grouped = m.groupedStmt;
    m.groupedStmt = false;
    m.minifyArrowFunc(cast<ArrowFunc>(i));
    m.groupedStmt = grouped;
    return;
  }
  case NodeKind::VarDecl:
    return m.minifyVarDecl(cast<VarDecl>(i), true);
  case NodeKind::NewTargetExpr:
    m.write(newTargetBytes);
    return m.writeSpaceBeforeIdent();
  case NodeKind::ImportMetaExpr:
    if (m.expected() == expectExprStmt) {
      m.write(openParenBytes);
      m.groupedStmt = true;
    }
    m.write(importMetaBytes);
    return m.writeSpaceBeforeIdent();
  // Statements and bindings only: an expression handle never holds them.
  JSSYNTAX_NON_EXPR_CASES:
    return;
  }
}

// `minifyExpr` for a conditional or unary expression, which is rewritten first. Apart, so
// that the other kinds pass through `minifyExpr` to their writers without a frame of its own.
[[gnu::noinline]] void minifyWithRewrite(jsMinifier &m, IExpr i, OpPrec prec) {
  if (auto *c = dyn_cast<CondExpr>(i))
    i = m.optimizeCondExpr(c, prec);
  else
    i = m.optimizeUnaryExpr(cast<UnaryExpr>(i), prec);
  minifyRewritten(m, i, prec);
}

} // namespace

void jsMinifier::minifyExpr(IExpr i, OpPrec prec) {
  if (!i) return;
  if (isa<CondExpr>(i) || isa<UnaryExpr>(i)) return minifyWithRewrite(*this, i, prec);
  minifyRewritten(*this, i, prec);
}

} // namespace jsminifier
