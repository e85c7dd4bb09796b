/* The values that the host, the engine and add-on modules exchange. Plain C. */
#ifndef VYLISP_GXA_TYPES_H
#define VYLISP_GXA_TYPES_H

#include <stdint.h>
#include <uchar.h>

/* What a host operation answers. */
enum gxa_code {
  GXA_OK = 5100,
  GXA_NO_RESULT = 5000,
  GXA_NO_MEMORY = -5000,
  GXA_ERROR = -5001, /* the kernel's error number says which */
  GXA_CANCELLED = -5002,
  GXA_KEYWORD = -5005 /* the user typed a keyword */
};

/* What a result buffer holds. A buffer of an association list has a group code instead. */
enum gxa_restype {
  GXA_NONE = 5000,
  GXA_REAL = 5001,
  GXA_POINT_2D = 5002,
  GXA_SHORT = 5003,
  GXA_ANGLE = 5004,
  GXA_TEXT = 5005,
  GXA_ENTITY = 5006,
  GXA_SELECTION = 5007,
  GXA_ORIENTATION = 5008,
  GXA_POINT_3D = 5009,
  GXA_LONG = 5010,
  GXA_ANY = 5011, /* the type follows the LISP value */
  GXA_VOID = 5014,
  GXA_LIST_BEGIN = 5016,
  GXA_LIST_END = 5017,
  GXA_DOT = 5018,
  GXA_NIL = 5019,
  GXA_TYPE_NAME = 5020,
  GXA_T = 5021,
  GXA_BINARY = 5022,
  GXA_FUNCTION = 5023
};

typedef struct gxa_binaryW {
  int16_t length;
  uint8_t* bytes;
} gxa_binaryW;

/* One link of a chain. The host allocates it, and frees it together with its text or bytes. */
typedef struct gxa_resbufW {
  struct gxa_resbufW* next;
  int16_t type;
  union {
    double real;
    double point[3];
    int16_t int16;
    int32_t int32;
    char16_t* text;
    uint64_t name[2]; /* an entity or a selection set */
    gxa_binaryW binary;
  } value;
} gxa_resbufW;

#endif
