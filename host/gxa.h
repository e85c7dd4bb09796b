/* The add-on interface: all that a module needs to include. Plain C; docs/add-ons.md explains it.
 *
 * A module may call these functions only while the host is calling it, and on that thread. They
 * answer GXA_OK or GXA_ERROR unless they say otherwise. A chain that a function gives is the
 * module's to release; a chain that it is given stays the module's, except with gxa_retresbuf. */
#ifndef VYLISP_GXA_H
#define VYLISP_GXA_H

#include "gxa_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- What a module defines */

/* Runs after loading. It answers the acceptance value of the host's edition to stay in memory,
 * and a negative value to fail. */
int gxa_app_init(void);
enum { GXA_ACCEPTED = 1, GXA_ACCEPTED_PW = 28 };
/* Optional. Runs before unloading, which fails if it answers a negative value. */
int gxa_app_exit(void);

/* ---- Defining LISP functions. Names ignore case and have fewer than 100 characters; one that
 * begins with "C:" is a command too. */

/* As the function `int export_name(void)` of the module that was loaded last. */
int gxa_register(const char16_t* name, const char16_t* export_name);
/* As `int export_name(uint32_t)`, which gets the parameter in every call. */
int gxa_register_param(const char16_t* name, const char16_t* export_name, uint64_t parameter);
/* As any function. It may answer GXA_CANCELLED to break the program off. */
int gxa_regfunc(const char16_t* name, int (*function)(void));
int gxa_unregister(const char16_t* name);

/* ---- Inside such a function */

/* The arguments; null when there are none or one cannot be converted. */
gxa_resbufW* gxa_getargs(void);
/* Hands the result over, in place of any earlier one. */
int gxa_retresbuf(gxa_resbufW* chain);

/* ---- Symbols, other modules and programs */

/* Fails for a symbol that is nil. */
int gxa_getsym(const char16_t* name, gxa_resbufW** value);
int gxa_putsym(const char16_t* name, const gxa_resbufW* value);
/* Calls a function of a module: `call` is its name as a text, then the arguments. */
int gxa_invoke(const gxa_resbufW* call, gxa_resbufW** result);
/* Answers GXA_OK, or the status with which the program failed. */
int gxa_load_lisp(const char16_t* path);
int gxa_xload(const char16_t* path);
int gxa_xunload(const char16_t* name);
/* The paths of the loaded modules; null when there are none. */
gxa_resbufW* gxa_loaded(void);
/* For each module in memory its path, then a GXA_ENTITY whose two words are its entries
 * gxa_notify_app and gxa_notify_appW. GXA_NO_RESULT when no module is loaded. */
int gxa_module_infos(gxa_resbufW** infos);
/* Turns the selection sets of a document into nil, or those of all documents for -1. */
int gxa_clear_selection_sets(int document);
/* Why the last function answered GXA_ERROR. */
int gxa_errno(void);

/* ---- Buffers. Each function that makes something answers null when there is no memory. */

gxa_resbufW* gxa_newrb(int type);
/* The text and the bytes of a buffer must come from these two. */
char16_t* gxa_newstring(const char16_t* text);
uint8_t* gxa_newbinary(uint16_t length);
/* Frees a whole chain, with its texts and bytes. */
int gxa_relrb(gxa_resbufW* chain);

#ifdef __cplusplus
}
#endif

#endif
