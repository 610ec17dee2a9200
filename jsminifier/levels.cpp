// The level of an expression and the helpers that group new expressions.

#include "jsminifier/levels.h"

namespace jsminifier {

using namespace jssyntax;

OpPrec exprPrec(IExpr i) {
  // Groups are looked through in a loop: nesting depth is the input's, not bounded here.
  while (isa<GroupExpr>(i))
    i = cast<GroupExpr>(i)->X;
  // Tested after the loop, so a group that holds nothing ends here too, before `kind()` is read.
  if (!i) return OpExpr;
  switch (i.kind()) {
  case NodeKind::BinaryExpr:
    return binaryOpPrecMap[cast<BinaryExpr>(i)->Op];
  case NodeKind::UnaryExpr:
    return unaryOpPrecMap[cast<UnaryExpr>(i)->Op];
  case NodeKind::CondExpr:
  case NodeKind::YieldExpr:
  case NodeKind::ArrowFunc:
    return OpAssign;
  case NodeKind::LiteralExpr:
  case NodeKind::ObjectExpr:
  case NodeKind::ArrayExpr:
  case NodeKind::Var:
  case NodeKind::FuncDecl:
  case NodeKind::ClassDecl:
    return OpPrimary;
  case NodeKind::IndexExpr:
    return cast<IndexExpr>(i)->Prec;
  case NodeKind::DotExpr:
    return cast<DotExpr>(i)->Prec;
  case NodeKind::TemplateExpr: {
    auto *t = cast<TemplateExpr>(i);
    return t->Tag ? t->Prec : OpPrimary;
  }
  case NodeKind::CallExpr:
    return OpCall;
  case NodeKind::NewExpr:
    // A null `Args` means no argument list was written: `new a` binds looser than `new a()`, since
    // a following `(` would be taken as its arguments.
    return cast<NewExpr>(i)->Args != nullptr ? OpMember : OpNew;
  case NodeKind::NewTargetExpr:
  case NodeKind::ImportMetaExpr:
    return OpMember;
  case NodeKind::CommaExpr:
  case NodeKind::MethodDecl:
  case NodeKind::VarDecl:
  case NodeKind::GroupExpr: // looked through above
    return OpExpr;
  // Not expressions: an `IExpr` never holds them.
  JSSYNTAX_NON_EXPR_CASES:
    break;
  }
  return OpExpr;
}

IExpr groupExpr(Arena &arena, IExpr i, OpPrec prec) {
  // This must precede the level test: `exprPrec` looks through groups, so `(a,b)` would report
  // `OpExpr` and get a second pair of parentheses.
  if (isa<GroupExpr>(i)) return i;
  OpPrec p = exprPrec(i);
  if (p >= prec || (p == OpCoalesce && prec == OpBitOr)) return i;
  auto *g = arena.New<GroupExpr>();
  g->X = i;
  return g;
}

IExpr condExpr(Arena &arena, IExpr cond, IExpr x, IExpr y) {
  auto *c = arena.New<CondExpr>();
  // Either branch may be a bare assignment, but a comma expression gets a group, as in
  // `a?(b,c):d`.
  c->X = groupExpr(arena, x, OpAssign);
  c->Y = groupExpr(arena, y, OpAssign);
  if (auto *comma = dyn_cast<CommaExpr>(cond); comma != nullptr && !comma->List.empty()) {
    // The last item is read before the next line overwrites its slot; in the other order the
    // conditional would become its own condition.
    c->Cond = groupExpr(arena, comma->List.back(), OpCoalesce);
    comma->List.back() = c;
    return comma;
  }
  // A comma expression already inside a group also arrives here and keeps its parentheses.
  c->Cond = groupExpr(arena, cond, OpCoalesce);
  return c;
}

} // namespace jsminifier
