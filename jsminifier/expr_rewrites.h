#pragma once
// Analyses and rewrites that make expressions shorter without changing what they compute:
// whether a value is known truthy or falsy, whether evaluating an expression may do more than
// produce a value, tests of a variable against `undefined` and `null`, and the boolean and
// comma forms the optimizers build. The expression writer applies the rewrites to each node
// as it writes it; the statement-list optimizer uses the analyses.
//
// Everything here works on the tree in place and makes new nodes in the parse's arena. No
// operation fails: what no rule recognises is returned as it is.

#include <string_view>

#include "jssyntax/arena.h"
#include "jssyntax/ast.h"
#include "jssyntax/scope.h"
#include "jssyntax/token.h"

namespace jsminifier {

/// `i` without any enclosing parentheses.
inline jssyntax::IExpr innerExpr(jssyntax::IExpr i) {
  while (jssyntax::isa<jssyntax::GroupExpr>(i))
    i = jssyntax::cast<jssyntax::GroupExpr>(i)->X;
  return i;
}

/// Whether `i` is a link of a chain of member accesses, calls and tagged templates.
inline bool isMemberLink(jssyntax::IExpr i) {
  if (!i) return false;
  switch (i.kind()) {
  case jssyntax::NodeKind::IndexExpr:
  case jssyntax::NodeKind::DotExpr:
  case jssyntax::NodeKind::CallExpr:
    return true;
  case jssyntax::NodeKind::TemplateExpr:
    return static_cast<bool>(jssyntax::cast<jssyntax::TemplateExpr>(i)->Tag);
  default:
    return false;
  }
}

/// The value a condition ends up testing: the inner expression, or for a comma expression its
/// last item, and for a plain assignment its target. `a` for both `(a = f())` and `(f(), a)`.
jssyntax::IExpr finalExpr(jssyntax::IExpr i);

/// A comma expression of the items of `x` followed by those of `y`. When `x` is a comma
/// expression its list is extended in place and `x` is returned.
jssyntax::CommaExpr *commaExpr(jssyntax::Arena &arena, jssyntax::IExpr x, jssyntax::IExpr y);

/// The negation of an equality operator (`==` and `!=`, `===` and `!==`); `ErrorToken` for
/// any other kind.
jssyntax::TokenType invertBooleanOp(jssyntax::TokenType op);

/// Whether `a` and `b`, looking through parentheses, are uses of one variable: both variables
/// whose names (after renaming) are the same.
bool isEqualExpr(jssyntax::IExpr a, jssyntax::IExpr b);

/// Whether evaluating `i` may do more than produce a value: assign, call, throw, read a
/// variable (which may not exist), or suspend. An absent expression counts as yes.
bool hasSideEffects(jssyntax::IExpr i);

/// What is known of the truthiness of a value.
struct truthiness {
  bool falsy = false; ///< the value is falsy; false when not `ok`
  bool ok = false;    ///< the value is known
};

/// The truthiness of `i` when it is a literal, `undefined`, `NaN` or `void` of a value,
/// under any number of `!` and parentheses. `undefined` and `NaN` are known only when they are
/// the globals: a local of that name may hold anything.
truthiness isFalsy(jssyntax::IExpr i);
/// Whether `i` is known to be truthy.
bool isTruthy(jssyntax::IExpr i);
/// Whether `i` is the boolean `true`: the literal, or `!` of a known falsy value.
bool isTrue(jssyntax::IExpr i);
/// Whether `i` is the boolean `false`: the literal, or `!` of a known truthy value.
bool isFalse(jssyntax::IExpr i);

/// `isUndefined` for a variable, a unary expression or a group.
bool isUndefinedSlow(jssyntax::IExpr i);
/// Whether `i` is the global `undefined`, or `void` of an expression without side effects.
/// Inline for the other kinds, most of those asked about, which are neither.
inline bool isUndefined(jssyntax::IExpr i) {
  if (i && !jssyntax::isa<jssyntax::Var>(i) && !jssyntax::isa<jssyntax::UnaryExpr>(i) &&
      !jssyntax::isa<jssyntax::GroupExpr>(i))
    return false;
  return isUndefinedSlow(i);
}
/// Whether `i` is `null` or `isUndefined` holds.
bool isUndefinedOrNull(jssyntax::IExpr i);

/// Whether `i` surely yields a boolean: `!x`, a comparison, `true`, `false`, or `&&`/`||` of
/// two such expressions.
bool isBooleanExpr(jssyntax::IExpr i);

/// An expression with the boolean value of `expr` (of its negation when `invert`) for a
/// position of level `prec`: `!!x` or `x` itself when it is boolean, `!x` or an inverted
/// comparison.
jssyntax::IExpr optimizeBooleanExpr(jssyntax::Arena &arena, jssyntax::IExpr expr, bool invert,
                                    jssyntax::OpPrec prec);

/// Whether the decimal, integer, binary, octal or hexadecimal literal `data` of kind `tt` has
/// the value zero (BigInts included). A decimal whose digits are not all 0 may still be zero
/// when it is too small for a double (`1e-400`).
bool isZeroNumber(jssyntax::TokenType tt, std::string_view data);

/// Whether the string literal `data` (quotes included) holds no characters: it is empty, or
/// holds only line continuations.
bool isEmptyString(std::string_view data);
/// Whether `v` is the global (never declared) `name`, used outside every `with` body and every
/// sloppy function that calls `eval` directly: only then do `undefined`, `NaN` and `Infinity`
/// stand for their known values.
/// Inline: it is asked of nearly every variable written, and most fail on the first tests.
inline bool isGlobal(const jssyntax::Var *v, std::string_view name) {
  const jssyntax::Var *f = v->Final();
  return f->Decl == jssyntax::NoDecl && f->Data == name && !v->UsedInWith() &&
         !v->UsedBesideEval();
}

} // namespace jsminifier
