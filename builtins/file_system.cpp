// Files and folders as a whole, and their names.

#include <QDir>

#include "builtins/builtin.h"

namespace {

/// A number of bytes: an integer when it fits one, else a real.
LispStatus answerSize(tagnode** result, CVyLISPImpl& engine, HostCode code,
                      const std::int64_t& size) {
  // A size of 2147483647 is still an integer, 2147483648 becomes a real. The conversion to double
  // is exact up to 2 to the power of 53 bytes.
  if (size > INT32_MAX) return answerOrNil(result, engine, code, double(size));
  return answerOrNil(result, engine, code, std::int32_t(size));
}

}  // namespace

LispStatus CLispImpl::f_vl_file_copy(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto [source, target, append] = unpack<3>(args);
  std::int64_t size = 0;
  // The host fills the size within the same argument list that passes it on, and C++ does not fix
  // which argument is evaluated first. It works because answerSize takes the size by reference and
  // reads it only in its body.
  return answerSize(result, *engine,
                    api(*engine).FileCopy(text(source), text(target), isTrue(append), size), size);
}

LispStatus CLispImpl::f_vl_file_delete(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  // The program learns only whether it worked: T for success, nil for any other code, whatever the
  // cause. The folder test and the renaming below answer in the same way.
  return answerOrNil(result, *engine, api(*engine).FileDelete(text(args)), true);
}

LispStatus CLispImpl::f_vl_file_directory_p(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return answerOrNil(result, *engine, api(*engine).FileDirectoryP(text(args)), true);
}

LispStatus CLispImpl::f_vl_file_rename(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return answerOrNil(result, *engine, api(*engine).FileRename(text(args), text(args->cdr)), true);
}

LispStatus CLispImpl::f_vl_file_size(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  std::int64_t size = 0;
  // The size travels by reference here too, as in f_vl_file_copy.
  return answerSize(result, *engine, api(*engine).FileSize(text(args), size), size);
}

LispStatus CLispImpl::f_vl_file_systime(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  CVyFileAPI::FileTime time;
  // The time is filled only on success, so the code is tested before the list is made. A file that
  // the host cannot read the time of gives nil.
  if (api(*engine).FileSysTime(text(args), time) != HostCode::Ok) return answerNil(result, *engine);
  return answerList(result, *engine, time);
}

LispStatus CLispImpl::f_vl_filename_base(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  CVyString base;
  return answerOrNil(result, *engine, api(*engine).FilenameBase(text(args), base), base);
}

LispStatus CLispImpl::f_vl_filename_directory(tagnode** result, tagnode* args,
                                              CVyLISPImpl* engine) {
  CVyString folder;
  return answerOrNil(result, *engine, api(*engine).FilenameDirectory(text(args), folder), folder);
}

LispStatus CLispImpl::f_vl_filename_extension(tagnode** result, tagnode* args,
                                              CVyLISPImpl* engine) {
  CVyString extension;
  // Whether a name has an extension is the host's decision: any code but success gives nil and not
  // an empty string.
  return answerOrNil(result, *engine, api(*engine).FilenameExtension(text(args), extension),
                     extension);
}

LispStatus CLispImpl::f_vl_filename_mktemp(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto [pattern, folder, extension] = unpack<3>(args);
  CVyString path;
  // An argument that was left out reaches the host as a null pointer, which keeps it apart from an
  // empty string.
  const HostCode code = api(*engine).FilenameMktemp(textOrNull(pattern), textOrNull(folder),
                                                    textOrNull(extension), path);
  return answerOrNil(result, *engine, code, path);
}

LispStatus CLispImpl::f_vl_directory_files(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto [folder, pattern, mode] = unpack<3>(args);
  // Each argument may be nil, but one that is true must have its own type. So nil, "*.lsp" and 1
  // are accepted, while a number in place of the folder is refused before the host is asked.
  if ((isTrue(folder) && !isString(folder)) || (isTrue(pattern) && !isString(pattern)) ||
      (isTrue(mode) && !isInt(mode))) {
    return LispStatus::InvalidParameter;
  }
  HostChain names(api(*engine));
  const HostCode code = api(*engine).DirectoryFiles(textOrNull(folder), textOrNull(pattern),
                                                    integerOr(mode, 0), names.out());
  // On success the chain is handed over to answerTexts; otherwise it stays with its holder.
  return code == HostCode::Ok ? answerTexts(result, *engine, names.take())
                              : answerNil(result, *engine);
}

LispStatus CLispImpl::f_vl_mkdir(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  // An empty name is refused before Qt is asked. Only the last folder of the path is made: if its
  // parent is missing, or the folder already exists, mkdir fails and the answer is nil. A relative
  // name starts from the current folder of the process.
  return answer(result, *engine, !text(args).empty() && QDir().mkdir(toQString(text(args))));
}
