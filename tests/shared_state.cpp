// What documents share: the blackboard, propagated variables and files loaded into all of them.

#include "tests/support/engine_test.h"
#include "tests/support/fas_assembler.h"

namespace {

using testing::HasSubstr;
using Shared = EngineTest;

TEST_F(Shared, ValuesOutliveTheDocumentThatGaveThem) {
  ConsoleDocument& giver = document();
  writeFile("count.lsp", "(setq loads (cons 'once loads))");
  eval("(vl-load-all \"count\")");
  eval("(setq value (list 1 2.5 \"a text of some length\" '(name . T) nil))");
  eval("(defun twice (x) (* 2 x)) (vl-bb-set 'functions (list twice 1+))");
  eval("(vl-bb-set 'value value) (setq later 1) (vl-propagate 'later)");
  // The second call must replace the 1 propagated before, since the next document is to start with
  // the latest value.
  EXPECT_EQ(eval("(setq later value) (vl-propagate 'later)"), eval("!value"));
  // Closed before the next document opens, so whatever is found there can't still depend on the
  // giver's engine.
  host->close(giver);

  host->newDocument();
  EXPECT_EQ(eval("(vl-bb-ref 'value)"), "(1 2.5 \"a text of some length\" (NAME . T) nil)");
  // eq on the symbol shows that a copied name becomes the new document's own symbol, not just one
  // that prints alike.
  EXPECT_EQ(eval("(list (equal later (vl-bb-ref 'value)) (eq 'name (car (nth 3 later))))"),
            "(T T)");
  EXPECT_EQ(eval("(mapcar '(lambda (f) (f 4)) (vl-bb-ref 'functions))"), "(8 5)");
  // Nothing leaks between the ways of sharing: value was only put on the blackboard, and later was
  // only propagated. The single ONCE comes from the file, which ran in this document as it opened.
  EXPECT_EQ(eval("(list value (vl-bb-ref 'later) (vl-bb-ref 'unheard-of) loads)"),
            "(nil nil nil (ONCE))");
}

TEST_F(Shared, PropagationReachesEachDocumentOnce) {
  ConsoleDocument& first = document();
  host->newDocument();
  eval("(setq size 1) (vl-propagate 'size) (vl-propagate 'unbound)");
  ConsoleDocument& third = host->newDocument();
  // Runs in the third document, which started with size 1. The first must keep its 1 and the third
  // its 2, so neither a later change nor a switch of documents spreads a value again.
  eval("(setq size (1+ size))");
  host->activate(first);
  EXPECT_EQ(eval("!size"), "1");
  host->activate(third);
  EXPECT_EQ(eval("!size"), "2");
}

TEST_F(Shared, FilesAreLoadedOnceIntoEachDocument) {
  writeFile("count.lsp", "(setq loads (cons 'once loads))");
  host->newDocument();
  EXPECT_EQ(eval("(vl-load-all \"count\")"), "nil");
  host->newDocument();
  // The third document was opened after the call and must have the file as well. Document 0 is
  // visited twice because a second load on activation would show as (ONCE ONCE).
  for (int i : {0, 1, 2, 0}) {
    host->activate(static_cast<ConsoleDocument&>(*host->GetDocument(i)));
    EXPECT_EQ(eval("!loads"), "(ONCE)");
  }
  EXPECT_EQ(failure("(vl-load-all \"absent\")"), "Error: Loading program. \"absent\"");
}

TEST_F(Shared, AFileThatFailsSaysSoAndOneThatLoadsItselfEnds) {
  writeFile("bad.lsp", "(car 1)");
  writeFile("again.lsp", "(vl-load-all \"again\")");
  host->newDocument();
  EXPECT_THAT(eval("(vl-load-all \"bad\")"), HasSubstr("Error: Invalid parameter."));
  // Each load asks for the same file again, so only a limit on nesting can end this.
  EXPECT_EQ(failure("(vl-load-all \"again\")"), "Error: Too many nodes.");
}

TEST_F(Shared, WhatBelongsToOneEngineStaysThere) {
  engine().LIEF_regfunc(u"add-on", [] { return 0; });
  writeFile("m.fas", assemble("defun COMPILED { enter int 1 ret }"));
  eval("(vl-bb-set 'kept 1) (load \"m.fas\")");
  for (const std::string value :
       {"(open \"file\" \"w\")", "add-on", "compiled", "setq",
        "(entmakex '((0 . \"POINT\") (10 0 0)))", "(ssadd)", "(vlr-editor-reactor nil nil)"}) {
    SCOPED_TRACE(value);
    // The value sits two lists deep, so a check of the outer list alone would let it through.
    eval("(setq own (list 1 (list " + value + ")))");
    EXPECT_EQ(failure("(vl-bb-set 'kept own)"), "Error: Invalid parameter.");
    EXPECT_EQ(failure("(vl-propagate 'own)"), "Error: Invalid parameter.");
  }
  host->newDocument();
  // A refused vl-bb-set must leave the earlier value in place, hence the 1.
  EXPECT_EQ(eval("(list own (vl-bb-ref 'kept))"), "(nil 1)");
}

TEST_F(Shared, ValuesOfAnyShapeAreCopiedOrRefused) {
  // Each round makes two references to the same list, so 200 cells stand for 2^100 paths. Work
  // that followed every path separately would never end.
  eval("(repeat 100 (setq wide (list wide wide))) (vl-bb-set 'wide wide) (princ)");
  EXPECT_EQ(eval("(length (vl-bb-ref 'wide))"), "2");
  eval("(repeat 300000 (setq deep (list deep))) (princ)");
  EXPECT_EQ(failure("(vl-bb-set 'deep deep)"), "Error: Too many nodes.");
}

TEST_F(Shared, FunctionsAreOfferedAsCommandsAndWithdrawn) {
  EXPECT_EQ(eval("(vl-doc-set 'c:hello (lambda () 7)) ((vl-doc-ref 'c:hello))"), "7");
  failure("hello");
  EXPECT_EQ(eval("(vl-acad-defun 'c:hello)"), "\"C:HELLO\"");
  EXPECT_EQ(eval("hello"), "7");
  EXPECT_EQ(eval("(vl-acad-undefun 'c:hello)"), "0");
  failure("hello");
  // The name after c: may not be empty. Withdrawing gives 0 for an unbound symbol just as it does
  // for a command that existed.
  EXPECT_EQ(eval("(list (vl-acad-defun 'c:) (vl-acad-undefun 'unbound) (vl-doc-ref 'unbound))"),
            "(nil 0 nil)");
  EXPECT_EQ(eval("(vl-load-reactors)"), "");
}

TEST_F(Shared, CommandsRunOnlyWhenAllTheirTokensAreSound) {
  EXPECT_EQ(eval("(vl-cmdf \"circle\" '(0 0) 1 nil)"), "nil");
  EXPECT_EQ(failure("(vl-cmdf \"circle\" '(0 0) 1 'symbol)"), "Error: Invalid parameter.");
  EXPECT_EQ(failure("(vl-cmdf \"circle\" '(0 0) 1 '(1))"), "Error: No 2D or 3D point list.");
  // Without a radius the command stays open, and the empty call ends it. The nil from entlast also
  // proves that the refused calls above drew nothing.
  EXPECT_EQ(eval("(list (vl-cmdf \"circle\" '(0 0)) (vl-cmdf) (entlast))"), "(T T nil)");
  EXPECT_EQ(eval("(vl-cmdf \"circle\" '(0 0) 2) (assoc 40 (entget (entlast)))"), "(40 . 2.0)");
  // The 5 spoils the list after a good entity. The next call finds the circle with entlast, so it
  // must not have been erased here. There (2 0) is a point on the circle of radius 2.
  failure("(vl-cmdf \"erase\" (list (entlast) 5) \"\")");
  EXPECT_EQ(eval("(list (vl-cmdf \"erase\" (list (entlast) '(2 0)) \"\") (entlast))"), "(T nil)");
}

}  // namespace
