// The host's lists, palettes and colour dialogs, with answers that the console never gives.

#include <QColorDialog>

#include "tests/support/window_test.h"

namespace {

struct Furnished : ConsoleAPI {
  using ConsoleAPI::ConsoleAPI;

  HostCode GetPrinterPaperSizes(const CVyString& printer, gxa_resbufW** sizes) override {
    HostChain chain(*this);
    chain.appendText(printer);
    chain.append(GXA_LIST_BEGIN);
    chain.append(GXA_SHORT)->value.int16 = 210;
    chain.append(GXA_LIST_END);
    *sizes = chain.take();
    return code;
  }
  HostCode GetOrvNames(gxa_resbufW** pairs) override { return GetPrinterPaperSizes(u"", pairs); }
  HostCode GetPrinterList(gxa_resbufW** names) override {
    return GetPrinterPaperSizes(u"printer", names);
  }
  HostCode PalGetNamesList(gxa_resbufW** names) override {
    return GetPrinterPaperSizes(u"palette", names);
  }
  HostCode PalLoad(const CVyString& name) override { return name == u"load" ? code : refusal; }
  HostCode PalUnload(const CVyString& name) override { return name == u"unload" ? code : refusal; }
  HostCode PalHide(const CVyString& name) override { return name == u"hide" ? code : refusal; }
  HostCode PalShow(const CVyString& name) override { return name == u"p" ? code : refusal; }
  HostCode PalOpenDialog() override { return code; }
  HostCode ColorDialog(bool explicitOnly, int& index) override {
    index += explicitOnly ? 1000 : 0;
    return code;
  }

  static constexpr HostCode refusal = HostCode::NoResult;
  HostCode code = HostCode::Ok;
};

using Workspace = EngineTest;

TEST_F(Workspace, TheHostsAnswersBecomeResults) {
  HostCode& code = useAPI<Furnished>().code;
  EXPECT_EQ(eval(R"((list (getprinterpapersizes "A4") (showpal "p")))"), R"((("A4" (210)) T))");
  EXPECT_EQ(
      eval("(list (acad_colordlg 5) (acad_colordlg 5 t) (acad_colordlg 5 nil)"
           "      (getcolorindex) (getcolorindex t) (getcolorindex 5 t) (getcolorindex 5 nil))"),
      "(5 5 1005 7 1007 1005 5)");
  EXPECT_EQ(eval("(mapcar 'car (list (getprinterlist) (palgetnameslist)))"),
            R"(("printer" "palette"))");
  EXPECT_EQ(eval(R"((and (palload "load") (loadpal "load") (palunload "unload") (unloadpal "unload")
                         (palhide "hide") (hidepal "hide") (palshow "p") (palopendlg) (openpaldlg)))"),
            "T");
  EXPECT_EQ(failure("(orvnames)"), "Error: Invalid parameter.");

  code = HostCode::Cancelled;
  EXPECT_EQ(eval(R"((or (getprinterpapersizes "A4") (showpal "p") (acad_colordlg 5)))"), "nil");
  code = document().fail(HostError::NoDatabase);
  EXPECT_EQ(eval("(orvnames)"), "nil");
  EXPECT_EQ(failure(R"((showpal "p"))"), "Error: No opened drawing database.");
}

TEST_F(Workspace, LayoutsAreListedOncePerTabOrder) {
  eval(R"((setq layouts (cdr (assoc -1 (dictsearch (namedobjdict) "ACAD_LAYOUT"))))
          (defun add (name order)
            (dictadd layouts name
                     (entmakex (list '(0 . "LAYOUT") '(100 . "AcDbLayout") (cons 71 order)))))
          (add "A" 3) (add "B" 2) (add "C" 2))");
  EXPECT_EQ(eval("(layoutlist)"), R"(("Layout1" "B" "A"))");
}

using Colours = WindowTest;

TEST_F(Colours, TheDialogOpensWithThePresetAndAnswersTheChoice) {
  constexpr QRgb kUnchanged = 0;
  const std::tuple<const char*, QRgb, QRgb, const char*> cases[] = {
      {"(acad_colordlg 1)", 0xFF0000, 0x0101FE, "5"},
      {"(acad_colordlg 256)", 0xFFFFFF, kUnchanged, "256"},
      {"(acad_colordlg 256 nil)", 0xFFFFFF, kUnchanged, "7"},
      {"(acad_truecolordlg '(62 . -5))", 0x0000FF, 0x00FF00, "((62 . 3))"},
      {"(acad_truecolordlg '(62 . 10))", 0xFF0000, 0xFE0000, "((62 . 1) (420 . 16646144))"},
      {"(acad_truecolordlg '(420 . 255))", 0x0000FF, kUnchanged, "((62 . 5) (420 . 255))"},
      {"(acad_truecolordlg '(430 . \"a$b\"))", 0x000000, 0x00FF00, "((62 . 3) (420 . 65280))"},
      {"(acad_truecolordlg '(62 . 256) t '(62 . 2))", 0xFFFF00, kUnchanged, "((62 . 256))"},
      {"(acad_truecolordlg '(62 . 256) nil '(420 . 255))", 0x0000FF, kUnchanged, "((62 . 5))"},
  };
  for (const auto& [line, shown, chosen, expected] : cases) {
    user({[&](QWidget& window) {
      auto& dialog = dynamic_cast<QColorDialog&>(window);
      EXPECT_EQ(dialog.currentColor().rgb() & RGB_MASK, shown) << line;
      if (chosen != kUnchanged) dialog.setCurrentColor(chosen);
      dialog.accept();
    }});
    EXPECT_EQ(eval(line), expected) << line;
  }

  user({&QWidget::close, &QWidget::close});
  EXPECT_EQ(eval("(or (acad_colordlg 1) (acad_truecolordlg '(62 . 1)))"), "nil");
  // These show no dialog.
  EXPECT_EQ(eval("(mapcar 'acad_truecolordlg '((62 . 300) (62 . -2147483648) (1 . 1) (62 1) nil))"),
            "(nil nil nil nil nil)");
}

}  // namespace
