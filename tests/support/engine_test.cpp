#include "tests/support/engine_test.h"

#include "console/command_line.h"
#include "platform/ole/counted.h"

std::optional<std::string> ScriptedTerminal::getLine() {
  if (input.empty()) return std::nullopt;
  std::string line = std::move(input.front());
  input.pop_front();
  return line;
}

void EngineTest::TearDown() {
  for (int i = 0; i < host->GetDocumentCount(); ++i) {
    auto& engine = static_cast<CVyLISPImpl&>(*GetLisp(host->GetDocument(i)));
    engine.LISV_clear_Symbols();
    EXPECT_EQ(engine.valueCellCount(), 0) << "cells were left behind";
  }
  host.reset();
  EXPECT_EQ(ConsoleBuffers::outstanding(), 0) << "host buffers were left behind";
  EXPECT_EQ(Counted::alive(), 0) << "automation objects, strings or arrays were left behind";
}

std::string EngineTest::run(std::string_view line) {
  terminal.output.clear();
  succeeded = runLine(*host, CVyString::fromUtf8(line));
  return QByteArray::fromStdString(terminal.output).trimmed().toStdString();
}

std::string EngineTest::eval(std::string_view line) {
  const std::string output = run(line);
  EXPECT_TRUE(succeeded) << line.substr(0, 200) << "\nfailed with: " << output;
  return output;
}

std::string EngineTest::failure(std::string_view line) {
  const std::string output = run(line);
  EXPECT_FALSE(succeeded) << line.substr(0, 200) << "\ngave: " << output;
  return output;
}
