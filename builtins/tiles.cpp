// The tiles of the innermost dialog: their values, lists and images, in both sets of builtins.

#include "builtins/builtin.h"
#include "engine/dialog_stack.h"

namespace {

/// The integers that the classic set passes on.
using Short = std::int16_t;

constexpr int kNewList = 3;

/// Runs a host operation, and answers whether the host agreed.
LispStatus perform(tagnode** result, CVyLISPImpl& engine, auto operation, auto&&... operands) {
  return answer(result, engine, (api(engine).*operation)(operands...) == HostCode::Ok);
}

/// The same, for an operation on the tile with a key.
LispStatus changeTile(tagnode** result, CVyLISPImpl& engine, auto operation, const tagnode* key,
                      auto&&... operands) {
  const DialogCell dialog(engine);
  if (!dialog) return LispStatus::InvalidDialog;
  return perform(result, engine, operation, dialog.handle(), text(key), operands...);
}

/// Asks the host for a `Value` of a tile, and answers a part of it; nil when the host refuses.
template <class Value, class Part = std::identity>
LispStatus readTile(tagnode** result, CVyLISPImpl& engine, auto operation, const tagnode* key,
                    Part part = {}) {
  const DialogCell dialog(engine);
  if (!dialog) return LispStatus::InvalidDialog;
  Value value{};
  const HostCode code = (api(engine).*operation)(dialog.handle(), text(key), value);
  if constexpr (std::same_as<Value, SliderValues>) {
    return code == HostCode::Ok ? answerList(result, engine, value) : answerNil(result, engine);
  } else {
    return answerOrNil(result, engine, code, std::invoke(part, value));
  }
}

template <class Integer>
LispStatus startList(tagnode** result, tagnode* args, CVyLISPImpl& engine, auto operation,
                     int defaultIndex) {
  const auto [key, change, index] = unpack<3>(args);
  return changeTile(result, engine, operation, key, Integer(integerOr(change, kNewList)),
                    Integer(integerOr(index, defaultIndex)));
}

template <class Integer>
ImageCoordinates coordinates(tagnode* args) {
  ImageCoordinates values;
  std::ranges::transform(unpack<4>(args), values.begin(),
                         [](const tagnode* cell) { return Integer(integer(cell)); });
  return values;
}

/// Draws at four coordinates, with the colour or the file that follows them.
template <class Integer>
LispStatus image(tagnode** result, tagnode* args, CVyLISPImpl& engine, auto operation) {
  const tagnode* fifth = unpack<5>(args).back();
  if constexpr (std::invocable<decltype(operation), CVyAPI&, ImageCoordinates, int>) {
    return perform(result, engine, operation, coordinates<Integer>(args), Integer(integer(fifth)));
  } else {
    return perform(result, engine, operation, coordinates<Integer>(args), text(fifth));
  }
}

}  // namespace

// Values and modes.

LispStatus CLispImpl::f_get_tile(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return readTile<CVyString>(result, *engine, &CVyAPI::GetTile, args);
}

LispStatus CLispImpl::f_dcl_get_tile(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return readTile<CVyString>(result, *engine, &CVyAPI::DclGetTile, args);
}

LispStatus CLispImpl::f_set_tile(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return changeTile(result, *engine, &CVyAPI::SetTile, args, text(args->cdr));
}

LispStatus CLispImpl::f_dcl_set_tile(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  Chain agreed(*engine);
  VY_TRY(changeTile(agreed.out(), *engine, &CVyAPI::DclSetTile, args, text(args->cdr)));
  return isNil(agreed) ? agreed.finish(result) : answer(result, *engine, text(args->cdr));
}

LispStatus CLispImpl::f_dcl_get_attr(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const DialogCell dialog(*engine);
  CVyString value;
  const bool found = dialog && api(*engine).DclGetAttr(dialog.handle(), text(args), text(args->cdr),
                                                       value) == HostCode::Ok;
  return answer(result, *engine, found ? WideView(value) : u"");
}

LispStatus CLispImpl::f_cl_data_tile(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return changeTile(result, *engine, &CVyAPI::ClientDataTile, args, text(args->cdr));
}

LispStatus CLispImpl::f_dcl_client_data_tile(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const DialogCell dialog(*engine);
  if (!dialog || !dialog.hasTileActions()) return LispStatus::InvalidDialog;
  return changeTile(result, *engine, &CVyAPI::DclClientDataTile, args, text(args->cdr));
}

LispStatus CLispImpl::f_mode_tile(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return changeTile(result, *engine, &CVyAPI::ModeTile, args, Short(integer(args->cdr)));
}

LispStatus CLispImpl::f_dcl_mode_tile(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  Chain agreed(*engine);
  VY_TRY(changeTile(agreed.out(), *engine, &CVyAPI::DclModeTile, args, integer(args->cdr)));
  return answerNil(result, *engine);
}

LispStatus CLispImpl::f_tilesetfont(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return changeTile(result, *engine, &CVyAPI::TileSetFont, args, Short(integer(args->cdr)));
}

LispStatus CLispImpl::f_dimx_tile(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return readTile<TileSize>(result, *engine, &CVyAPI::DimensionsTile, args, &TileSize::width);
}

LispStatus CLispImpl::f_dcl_dimx_tile(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return readTile<TileSize>(result, *engine, &CVyAPI::DclDimensionsTile, args, &TileSize::width);
}

LispStatus CLispImpl::f_dimy_tile(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return readTile<TileSize>(result, *engine, &CVyAPI::DimensionsTile, args, &TileSize::height);
}

LispStatus CLispImpl::f_dcl_dimy_tile(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return readTile<TileSize>(result, *engine, &CVyAPI::DclDimensionsTile, args, &TileSize::height);
}

LispStatus CLispImpl::f_get_slider(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return readTile<SliderValues>(result, *engine, &CVyAPI::GetSlider, args);
}

LispStatus CLispImpl::f_set_slider(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  SliderValues values;
  std::ranges::transform(unpack<5>(args->cdr), values.begin(), integer);
  return changeTile(result, *engine, &CVyAPI::SetSlider, args, values);
}

// Lists.

LispStatus CLispImpl::f_start_list(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return startList<Short>(result, args, *engine, &CVyAPI::StartList, -1);
}

LispStatus CLispImpl::f_dcl_start_list(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return startList<int>(result, args, *engine, &CVyAPI::DclStartList, 0);
}

LispStatus CLispImpl::f_add_list(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return perform(result, *engine, &CVyAPI::AddList, text(args));
}

LispStatus CLispImpl::f_dcl_add_list(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return perform(result, *engine, &CVyAPI::DclAddList, text(args));
}

LispStatus CLispImpl::f_end_list(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  api(*engine).EndList();
  return answerNil(result, *engine);
}

LispStatus CLispImpl::f_dcl_end_list(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  api(*engine).DclEndList();
  return answerNil(result, *engine);
}

LispStatus CLispImpl::f_get_list(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  int index = 0;
  CVyString item;
  if (api(*engine).GetList(index, item) != HostCode::Ok) return answerNil(result, *engine);
  ListBuilder both(*engine);
  VY_TRY(answer(both.next(), *engine, index));
  VY_TRY(answer(both.next(), *engine, item));
  return both.finish(result);
}

LispStatus CLispImpl::f_listsetcolwidth(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return changeTile(result, *engine, &CVyAPI::ListSetColWidth, args, text(args->cdr));
}

LispStatus CLispImpl::f_listsettabstops(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return changeTile(result, *engine, &CVyAPI::ListSetTabStops, args, text(args->cdr));
}

// Images.

LispStatus CLispImpl::f_start_image(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return changeTile(result, *engine, &CVyAPI::StartImage, args);
}

LispStatus CLispImpl::f_dcl_start_image(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return changeTile(result, *engine, &CVyAPI::DclStartImage, args);
}

LispStatus CLispImpl::f_end_image(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  api(*engine).EndImage();
  return answerNil(result, *engine);
}

LispStatus CLispImpl::f_dcl_end_image(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  api(*engine).DclEndImage();
  return answerNil(result, *engine);
}

LispStatus CLispImpl::f_fill_image(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return image<Short>(result, args, *engine, &CVyAPI::FillImage);
}

LispStatus CLispImpl::f_dcl_fill_image(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return image<int>(result, args, *engine, &CVyAPI::DclFillImage);
}

LispStatus CLispImpl::f_vector_image(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return image<Short>(result, args, *engine, &CVyAPI::VectorImage);
}

LispStatus CLispImpl::f_dcl_vector_image(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return image<int>(result, args, *engine, &CVyAPI::DclVectorImage);
}

LispStatus CLispImpl::f_slide_image(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return image<Short>(result, args, *engine, &CVyAPI::SlideImage);
}

LispStatus CLispImpl::f_dcl_slide_image(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return image<int>(result, args, *engine, &CVyAPI::DclSlideImage);
}

LispStatus CLispImpl::f_bmp_image(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return image<Short>(result, args, *engine, &CVyAPI::BmpImage);
}

LispStatus CLispImpl::f_bmp_previmage(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return image<Short>(result, args, *engine, &CVyAPI::BmpPrevImage);
}

LispStatus CLispImpl::f_wmf_image(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return image<Short>(result, args, *engine, &CVyAPI::WmfImage);
}

LispStatus CLispImpl::f_lib_image(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const tagnode* library = unpack<5>(args).back();
  return perform(result, *engine, &CVyAPI::LibImage, coordinates<Short>(args), text(library),
                 text(library->cdr));
}
