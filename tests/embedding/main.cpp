/*
 * Evaluates one LISP product in a console host and exits with 0 only for 42.
 */
#include "console/host.h"
#include "engine/vylisp.h"

int main() {
  StandardTerminal terminal;
  ConsoleHost host(terminal);
  CVyLISP* engine = GetLisp(&host.newDocument());

  OdSmartPtr<OdResBuf> result;
  engine->ExecuteLisp(u"(apply '* '(2 3 7))", result, true);
  return result->value() == OdResBuf::Value(42) ? 0 : 1;
}
