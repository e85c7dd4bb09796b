/* An add-on module that keeps a running total in the LISP variable *TALLY*.
 *
 *   (xload "tally")
 *   (tally 2 3.5)   adds the numbers and gives the total: 5.5
 *   TALLYRESET      a command, which starts again from zero
 */

#include <stddef.h>

#include "gxa.h"

/* The sum of the numbers in a chain, which is released. */
static double take_sum(gxa_resbufW* chain) {
  double sum = 0;
  for (const gxa_resbufW* item = chain; item != NULL; item = item->next) {
    if (item->type == GXA_SHORT) sum += item->value.int16;
    if (item->type == GXA_LONG) sum += item->value.int32;
    if (item->type == GXA_REAL) sum += item->value.real;
  }
  gxa_relrb(chain);
  return sum;
}

/* Stores the total, and makes it the result of the call. */
static int set_total(double total) {
  gxa_resbufW* value = gxa_newrb(GXA_REAL);
  if (value == NULL) return GXA_ERROR;
  value->value.real = total;
  gxa_putsym(u"*TALLY*", value);
  return gxa_retresbuf(value);
}

int tally_add(void) {
  gxa_resbufW* total = NULL;
  gxa_getsym(u"*TALLY*", &total);
  return set_total(take_sum(total) + take_sum(gxa_getargs()));
}

int tally_reset(void) { return set_total(0); }

int gxa_app_init(void) {
  if (gxa_register(u"tally", u"tally_add") != GXA_OK) return -1;
  if (gxa_register(u"c:tallyreset", u"tally_reset") != GXA_OK) return -1;
  return GXA_ACCEPTED;
}
