// Makes FAS modules and VLX containers for the tests. It shares no table with the engine.
#pragma once

#include <QString>
#include <string>
#include <vector>

/// A FAS file from assembly text: words between blanks, an instruction's operands behind it.
///
///   int 2  again:  1-  dup  if again        a label ends in a colon; #87 is an opcode
///   quote X  call 1 PRINC  str text         names go into the tables, which a prologue fills
///   defun F { enter 0 1 1  local 0  ret }   the body goes into the second segment
std::string assemble(const QString& text);

/// A FAS file around code as it is. A key scrambles both segments.
std::string fasFile(const std::string& mainCode, const std::string& secondCode = {},
                    const std::string& key = {});

struct Member {
  int type;
  std::string name, data;
};
std::string vlxFile(const std::vector<Member>& members);
