/* A module of the host. It has none of the entries of an add-on module. */

#include "gxa.h"

static int identity(void) { return gxa_retresbuf(gxa_getargs()); }

int drx_app_init(void) { return gxa_regfunc(u"identity", identity); }
int drx_app_exit(void) { return gxa_unregister(u"identity"); }
