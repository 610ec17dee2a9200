/*
 * Checks the node handles, the property-name predicates and the keyword text of the syntax tree
 * without any parsing. Nodes come from a local arena or the stack and are filled in by hand, then
 * wrapped in handles, cast back and compared. A test that uses an arena declares it first, so it
 * outlives the pointers and handles made from it.
 */
#include "jssyntax/ast.h"

#include <gtest/gtest.h>

namespace jssyntax {
namespace {

TEST(AstTest, HandlesAndDowncasts) {
  Arena arena;
  auto *decl = arena.New<VarDecl>();
  decl->TokenType = LetToken;
  auto *v = arena.New<Var>();

  // Dual-role nodes fit both handles they belong to, at the same address.
  IStmt asStmt = decl;
  IExpr asExpr = decl;
  IExpr varExpr = v;
  IBinding varBinding = v;
  EXPECT_EQ(asStmt.get(), asExpr.get());
  EXPECT_EQ(asStmt.kind(), NodeKind::VarDecl);
  EXPECT_EQ(varBinding.kind(), NodeKind::Var);

  EXPECT_TRUE(isa<VarDecl>(asStmt));
  EXPECT_FALSE(isa<FuncDecl>(asStmt));
  EXPECT_EQ(cast<VarDecl>(asExpr), decl);
  EXPECT_EQ(dyn_cast<Var>(varExpr), v);
  EXPECT_EQ(dyn_cast<BindingArray>(varBinding), nullptr);

  // Empty handles are absent, not any kind.
  IExpr none;
  EXPECT_FALSE(none);
  EXPECT_TRUE(none == nullptr);
  EXPECT_FALSE(isa<Var>(none));
  // dyn_cast accepts an empty handle and answers null. The Scopes test in parser_test.cpp depends
  // on this, as it passes an empty expression for statements other than expression statements.
  EXPECT_EQ(dyn_cast<Var>(none), nullptr);

  // Plain node pointers work as well; constness is kept.
  const Node *n = decl;
  const VarDecl *back = dyn_cast<VarDecl>(n);
  EXPECT_EQ(back, decl);
  EXPECT_EQ(IStmt::FromNode(asExpr.get()), asStmt);

  // The global scope of a tree is the AST's own block.
  AST ast;
  ast.Scope.Open(arena, nullptr, true);
  EXPECT_EQ(ast.Kind, NodeKind::BlockStmt);
  EXPECT_EQ(ast.Scope.Func, &ast.Scope);
  EXPECT_EQ(ast.Scope.Parent, nullptr);
}

TEST(AstTest, PropertyNamePredicates) {
  Arena arena;
  PropertyName empty;
  EXPECT_FALSE(empty.IsSet());
  EXPECT_FALSE(empty.IsComputed());

  PropertyName ident;
  ident.Literal.TokenType = IdentifierToken;
  ident.Literal.Data = "constructor";
  EXPECT_TRUE(ident.IsSet());
  EXPECT_TRUE(ident.IsIdent("constructor"));
  EXPECT_FALSE(ident.IsIdent("construct"));

  PropertyName str;
  str.Literal.TokenType = StringToken;
  str.Literal.Data = "\"constructor\"";
  EXPECT_TRUE(str.IsSet());
  // The token type decides, not the text: a string key is no identifier, whether it is asked for
  // with or without its quotes.
  EXPECT_FALSE(str.IsIdent("constructor"));
  EXPECT_FALSE(str.IsIdent("\"constructor\""));

  PropertyName computed;
  computed.Computed = arena.New<Var>();
  EXPECT_TRUE(computed.IsComputed());
  EXPECT_TRUE(computed.IsSet());
  EXPECT_FALSE(computed.IsIdent(""));
}

TEST(AstTest, KeywordBytes) {
  // None of the three nodes gets source text, so Bytes() works from the token type; DecimalToken
  // has no fixed spelling and yields its name.
  struct Case {
    TokenType tt;
    std::string_view text;
  } cases[] = {{VarToken, "var"},   {LetToken, "let"},         {ConstToken, "const"},
               {CaseToken, "case"}, {DefaultToken, "default"}, {DecimalToken, "Decimal"}};
  for (const Case &c : cases) {
    VarDecl decl;
    decl.TokenType = c.tt;
    CaseClause clause;
    clause.TokenType = c.tt;
    LiteralExpr lit;
    lit.TokenType = c.tt;
    EXPECT_EQ(decl.Bytes(), c.text);
    EXPECT_EQ(clause.Bytes(), c.text);
    EXPECT_EQ(lit.Bytes(), c.text);
  }
}

} // namespace
} // namespace jssyntax
