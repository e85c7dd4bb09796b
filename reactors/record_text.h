// The text in which a drawing keeps its persistent reactors:
//
//   ((&VLO-C Object-Reactor ((:vlr-modified . "F")) ((&VLO-A . 0)) (2.0 "a") 0 T)...)
//            type           reactions               owners         data      scope, added
//
// Only object reactors have owners. An object is written as its index in an array beside the text.
#pragma once

#include "reactors/reactor.h"

struct ReactorRecord {
  int type;
  CVyVLReactor::Reactions reactions;
  std::vector<OdDbObjectId> owners;
  ReactorData data;
  bool allDocuments;
  bool added;
};

struct RecordText {
  std::string text;  // in the code page; empty for no reactors
  std::vector<OdDbObjectId> ids;
};

/// What a drawing cannot keep is left out: variants, arrays and owners in other drawings. Among the
/// data, an object that is not of the drawing becomes nil.
RecordText FormatPersistentReactors(std::span<const ReactorRecord> reactors,
                                    const OdDbDatabase& drawing);

/// Empty when any of the text is damaged.
std::optional<std::vector<ReactorRecord>> ParsePersistentReactors(const RecordText& record);
