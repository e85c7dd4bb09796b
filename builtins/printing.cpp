// Printing values to the console, to files and into strings.

#include "builtins/builtin.h"

namespace {

constexpr int kDefaultPrintLength = 16'389;

/// What a printing builtin answers: the value, or without one the value that prints as nothing.
LispStatus answerPrinted(tagnode** result, CVyLISPImpl& engine, const tagnode* value) {
  return value ? answer(result, engine, value) : engine.LISV_newNodeNichts(result);
}

LispStatus print(tagnode** result, const tagnode* value, CVyLISPImpl& engine, PrintForm form) {
  const auto permission = enableOutput(engine);
  if (value) VY_TRY(engine.LIIO_Print(value, form, value->cdr));
  return answerPrinted(result, engine, value);
}

LispStatus symbtos_impl(tagnode** result, tagnode* args, CVyLISPImpl& engine, PrintForm form) {
  if (!args) return LispStatus::MissingParameter;
  const int maxLength = integerOr(args->cdr, kDefaultPrintLength);
  if (maxLength < 1) return LispStatus::InvalidParameter;
  CVyString printed;
  VY_TRY(engine.LIIO_Print2String(printed, args, maxLength, form));
  return answer(result, engine, printed);
}

}  // namespace

LispStatus CLispImpl::f_prin1(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return print(result, args, *engine, PrintForm::Quoted);
}

LispStatus CLispImpl::f_princ(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return print(result, args, *engine, PrintForm::Display);
}

LispStatus CLispImpl::f_print(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto permission = enableOutput(*engine);
  const auto [value, file] = unpack<2>(args);
  VY_TRY(engine->LIIO_Print_CRLF(file));
  if (value) VY_TRY(engine->LIIO_Print(value, PrintForm::Quoted, file));
  VY_TRY(engine->LIIO_PutPromptFile(file, u" "));
  return answerPrinted(result, *engine, value);
}

LispStatus CLispImpl::f_terpri(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  const auto permission = enableOutput(*engine);
  VY_TRY(engine->LIIO_Print_CRLF(nullptr));
  return answerNil(result, *engine);
}

LispStatus CLispImpl::f_prompt(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto permission = enableOutput(*engine);
  if (isString(args)) VY_TRY(engine->LIIO_Print(args, PrintForm::Display, args->cdr));
  return answerNil(result, *engine);
}

LispStatus CLispImpl::f_writeline(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  VY_TRY(engine->LIIO_Print(args, PrintForm::Display, args->cdr));
  VY_TRY(engine->LIIO_Print_CRLF(args->cdr));
  return answer(result, *engine, args);
}

LispStatus CLispImpl::f_writechar(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  Chain character(*engine);
  VY_TRY(f_chr(character.out(), args, engine));
  VY_TRY(engine->LIIO_Print(character, PrintForm::Display, args->cdr));
  return answer(result, *engine, args);
}

LispStatus CLispImpl::f_vl_prin1_to_string(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return symbtos_impl(result, args, *engine, PrintForm::Quoted);
}

LispStatus CLispImpl::f_vl_princ_to_string(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return symbtos_impl(result, args, *engine, PrintForm::Display);
}
