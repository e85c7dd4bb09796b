// The dialog of plate.lsp.

length_box : edit_box { edit_width = 8; }

plate : dialog {
  label = "Drilled plate";
  : row {
    : list_box { key = "material"; label = "&Material:"; width = 18; }
    : column {
      : boxed_column {
        label = "Size";
        : length_box { key = "width"; label = "&Width:"; value = "120"; }
        : length_box { key = "height"; label = "&Height:"; value = "80"; }
        : popup_list {
          key = "gauge"; label = "&Gauge:"; edit_width = 8;
          list = "2 mm\n3 mm\n5 mm"; value = "1";
        }
      }
      : boxed_radio_row {
        key = "shape"; label = "Holes"; value = "round";
        : radio_button { key = "round"; label = "&Round"; }
        : radio_button { key = "square"; label = "&Square"; }
      }
    }
    : column {
      : image { key = "preview"; width = 26; height = 9; }
      : slider { key = "holes"; label = "&Count:"; min_value = 1; max_value = 6; value = "3"; }
      : toggle { key = "marks"; label = "Centre mar&ks"; value = "1"; }
    }
  }
  errtile;
  ok_cancel;
}
