// Opening, reading and closing files, and loading programs.

#include "builtins/builtin.h"
#include "compiled/compiled.h"
#include "engine/device.h"

namespace {

/// The end of a file is nil.
LispStatus answerRead(tagnode** result, CVyLISPImpl& engine, LispStatus status, const auto& value) {
  // The end of the input has to be sorted out first, since the next line returns every status but
  // Ok to the caller as an error.
  if (status == LispStatus::EndOfInput) return answerNil(result, engine);
  VY_TRY(status);
  return answer(result, engine, value);
}

LispStatus loadSource(tagnode** result, CVyLISPImpl& engine, WideView name) {
  Chain file(engine);
  // If the file cannot be started, its name is kept in the engine along with the status, and no
  // place is printed because nothing has been read yet.
  if (const LispStatus status = engine.LIFI_startload(name, file.out()); status != LispStatus::Ok) {
    engine.failedFile = name;
    return status;
  }
  // The scope has to last until the message below is made, which takes the position from it. The
  // line number comes from the device that the chain holds.
  const InputScope source(engine, file);
  const LispStatus status = engine.LILI_ProcessNext(result);
  if (status != LispStatus::Ok) {
    const QString place =
        CLispImpl::tr("Error loading file: %1. Line: %2, Position: %3.")
            .arg(toQString(name), QString::number(file->car->as.file.device->lineCount()),
                 QString::number(source.position()));
    (void)engine.LIIO_PutPrompt(CVyString("\n " + place));
  }
  return status;
}

LispStatus load(tagnode** result, CVyLISPImpl& engine, WideView name) {
  if (CVyDebugSettings::Get()->IsValueSet(u"enablefasvlx")) {
    // An empty result means that the compiled loader does not deal with this name, and the source
    // is tried. Any status, a failure included, is final.
    if (const auto compiled = loadCompiled(engine, name, result)) return *compiled;
  }
  return loadSource(result, engine, name);
}

}  // namespace

LispStatus CLispImpl::f_open(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  // The mode is lower-cased, so "R" opens a file just as "r" does.
  const LispStatus status = engine->LIFI_open(text(args), result, lowerCased(text(args->cdr)));
  // Only a file that cannot be opened gives nil; any other failure stays an error.
  return status == LispStatus::OpenFailed ? answerNil(result, *engine) : status;
}

LispStatus CLispImpl::f_close(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  VY_TRY(engine->LIFI_close(args->car));
  return answerNil(result, *engine);
}

LispStatus CLispImpl::f_readline(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  CVyString line;
  return answerRead(result, *engine, engine->LIIO_GetSingleLineW(args, line), line);
}

LispStatus CLispImpl::f_readchar(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  char16_t character;
  // The reading is a separate statement because the character is converted to a number, and so
  // copied, in the next one. It is answered as its code: A gives 65.
  const LispStatus status = engine->LIIO_GetCharW(&character, args);
  return answerRead(result, *engine, status, int(character));
}

LispStatus CLispImpl::f_load(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto [name, onFailure] = unpack<2>(args);
  const LispStatus status = load(result, *engine, text(name));
  // The second argument counts as soon as it is given, even as nil, which then becomes the answer
  // to a failed load.
  if (status == LispStatus::Ok || !onFailure) return status;
  // The failure is cleared before the replacement is evaluated, so that an error dealt with here
  // does not linger in the engine.
  engine->forgetFailure();
  return engine->LISF_CalculateSingle(onFailure, result);
}
