/* A module that does what the tests ask of it. Its entries answer the LISP variables INIT and EXIT,
 * or 1 without them, and count their runs in INITS and EXITS. With UNLOAD-ITSELF set, it unloads
 * itself as it starts. */

#include <stddef.h>

#include "gxa.h"

static int get(const char16_t* name, int otherwise) {
  gxa_resbufW* value = NULL;
  const int number = gxa_getsym(name, &value) == GXA_OK ? value->value.int16 : otherwise;
  gxa_relrb(value);
  return number;
}

static void count(const char16_t* name) {
  const gxa_resbufW value = {.type = GXA_SHORT, .value.int16 = (int16_t)(get(name, 0) + 1)};
  gxa_putsym(name, &value);
}

static int give(int32_t number) {
  gxa_resbufW* result = gxa_newrb(GXA_LONG);
  result->value.int32 = number;
  return gxa_retresbuf(result);
}

/* Gives the answer of an operation on the text that is the first argument. */
static int apply_to_text(int (*operation)(const char16_t*)) {
  gxa_resbufW* arguments = gxa_getargs();
  const int answer = operation(arguments->value.text);
  gxa_relrb(arguments);
  return give(answer);
}

int probe_echo(void) { return gxa_retresbuf(gxa_getargs()); }
int probe_parameter(uint32_t parameter) { return give((int32_t)parameter); }
int probe_unload(void) { return apply_to_text(gxa_xunload); }
int probe_unregister(void) { return apply_to_text(gxa_unregister); }

int probe_twice(void) {
  give(1);
  return give(2);
}

/* Gives empty buffers of the types that the arguments name. */
int probe_buffers(void) {
  gxa_resbufW *arguments = gxa_getargs(), *result = NULL, **end = &result;
  for (const gxa_resbufW* type = arguments; type; type = type->next, end = &(*end)->next) {
    *end = gxa_newrb(type->value.int16);
  }
  gxa_relrb(arguments);
  return gxa_retresbuf(result);
}

/* Calls the function that the first argument names; the error code when that fails. */
int probe_invoke(void) {
  gxa_resbufW *call = gxa_getargs(), *result = NULL;
  const int answer = gxa_invoke(call, &result);
  gxa_relrb(call);
  return answer == GXA_OK ? gxa_retresbuf(result) : give(answer);
}

/* Both make other add-on calls in the middle of their own. */
static void call_others(void) {
  const gxa_resbufW call = {.type = GXA_TEXT, .value.text = u"twice"};
  gxa_invoke(&call, NULL);
  gxa_load_lisp(u"inner");
}
int probe_arguments_last(void) {
  call_others();
  return probe_echo();
}
int probe_result_first(void) {
  probe_echo();
  call_others();
  return GXA_OK;
}

int probe_endless(void) {
  const gxa_resbufW call = {.type = GXA_TEXT, .value.text = u"endless"};
  return gxa_invoke(&call, NULL);
}

static int cancel(void) {
  give(1);
  return GXA_CANCELLED;
}

int gxa_notify_appW(int event, gxa_resbufW* data) { return event + (data != NULL); }

int gxa_app_init(void) {
  count(u"inits");
  gxa_register(u"echo", u"probe_echo");
  gxa_register(u"c:twice", u"probe_twice");
  gxa_register(u"twice", u"probe_twice");
  gxa_register(u"buffers", u"probe_buffers");
  gxa_register(u"invoke", u"probe_invoke");
  gxa_register(u"unload", u"probe_unload");
  gxa_register(u"unregister", u"probe_unregister");
  gxa_register(u"arguments-last", u"probe_arguments_last");
  gxa_register(u"result-first", u"probe_result_first");
  gxa_register(u"endless", u"probe_endless");
  gxa_register(u"missing", u"no_such_export");
  gxa_register(u"borrowed", u"abort");
  gxa_register_param(u"parameter", u"probe_parameter", 70000);
  gxa_regfunc(u"direct", probe_echo);
  gxa_regfunc(u"cancel", cancel);
  if (get(u"unload-itself", 0)) gxa_xunload(u"probe");
  return get(u"init", GXA_ACCEPTED);
}

int gxa_app_exit(void) {
  count(u"exits");
  return get(u"exit", 1);
}
