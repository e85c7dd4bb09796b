// What programs cannot reach of the drawing: its notifications, other documents, forced answers.

#include "console/api/object_data.h"
#include "tests/support/engine_test.h"

namespace {

class Drawing : public EngineTest {
 protected:
  OdDbDatabase& database() { return document().database(); }
};

// One object listens to a database and to single objects, and writes both kinds of event into one
// string, so their relative order can be tested. The prefix "db:" marks what came through the
// database.
struct Listener : OdDbDatabaseReactor, OdDbObjectReactor {
  using Database = const OdDbDatabase*;
  using Object = const OdDbObject*;

  // Reading also clears the record, so each check sees just the events since the one before.
  std::string heard() { return std::exchange(events, ""); }

  void objectAppended(Database, Object object) override {
    events += "+" + object->type().utf8_str() + " ";
  }
  void objectUnAppended(Database, Object) override { events += "db:unappended "; }
  void objectOpenedForModify(Database, Object) override { events += "db:opened "; }
  void objectModified(Database, Object) override { events += "db:modified "; }
  void objectErased(Database, Object, bool erased) override {
    events += erased ? "db:erased " : "db:back ";
  }
  void copied(Object, Object) override { events += "copied "; }
  void erased(Object, bool erasing) override { events += erasing ? "erased " : "back "; }
  void goodbye(Object) override { events += "goodbye "; }
  void goodbye(Database) override { events += "db:goodbye "; }
  void openedForModify(Object) override { events += "opened "; }
  void modified(Object) override { events += "modified "; }
  void subObjModified(Object, Object) override { events += "part "; }
  void modifiedXData(Object) override { events += "xdata "; }
  void unappended(Object) override { events += "unappended "; }
  void objectClosed(const OdDbObjectId&) override { events += "closed "; }

  std::string events;
};

TEST(Database, TellsItsListeners) {
  Listener listener;
  // The optional lets the test destroy the database at a chosen moment. The listener is declared
  // first and so outlives it, which the goodbye calls need.
  std::optional<OdDbDatabase> database(std::in_place);
  database->addReactor(&listener);
  database->addRecord(Table::Application, {{GroupCode::Name, u"Mine"}});
  // The layer "New" does not exist yet, so it is added on the way and reported before the
  // polyline.
  OdDbObject& polyline = database->appendEntity(u"POLYLINE", {{GroupCode::Layer, u"New"}});
  OdDbObject& vertex =
      database->appendEntity(u"VERTEX", {{GroupCode::Position, Point{}}}, &polyline);
  EXPECT_EQ(listener.heard(), "+APPID +LAYER +POLYLINE +VERTEX ");

  polyline.addReactor(&listener);
  polyline.setXData({{GroupCode::Application, u"Mine"}, {1040, 1}});
  EXPECT_EQ(listener.heard(), "db:opened opened xdata modified db:modified closed ");
  // A refused change throws before anything is reported: the next record holds nothing but the
  // change of the vertex. That one reaches the polyline's listener as "part", because the vertex
  // has no listener of its own.
  EXPECT_THROW(polyline.set(GroupCode::Linetype, CVyString(u"Unknown")), OdError);
  vertex.set(GroupCode::Bulge, 1.0);
  EXPECT_EQ(listener.heard(), "db:opened part db:modified ");
  EXPECT_EQ(polyline.copy().xData(), polyline.xData());
  EXPECT_EQ(listener.heard(), "+POLYLINE +VERTEX copied ");

  polyline.erase();
  // Erasing the polyline takes its vertex along, so the id of the vertex opens nothing until the
  // polyline is brought back.
  EXPECT_EQ(vertex.objectId().openObject(), nullptr);
  polyline.erase(false);
  EXPECT_EQ(listener.heard(),
            "db:opened opened erased db:erased closed db:opened opened back db:back closed ");
  polyline.unappend();
  // The id is copied out first, because the reference to the polyline is dead once the database is
  // gone. The id itself must stay usable and open nothing.
  const OdDbObjectId id = polyline.objectId();
  database.reset();
  EXPECT_EQ(listener.heard(), "unappended db:unappended goodbye db:goodbye ");
  EXPECT_EQ(id.openObject(true), nullptr);
}

TEST_F(Drawing, KnowsNoNameOfAnotherDocument) {
  eval(R"((entmake '((0 . "POINT") (10 0 0))) (setq set (ssget "X")))");
  // Both names are taken while the first document is the current one.
  const EntityName foreign = nameOf(*database().lastEntity());
  const SelectionName foreignSet = selectionName(symbolValue(engine().findSymbol(u"SET")));

  host->newDocument();
  eval(R"((entmake '((0 . "POINT") (10 0 0))) (setq set (ssget "X") e 0))");
  // The foreign name is put into the variable e directly through the engine. The line before sets
  // e to 0, so that the symbol exists when it is looked up.
  Chain cell(engine());
  ASSERT_EQ(engine().LISV_newNodeEname(cell.out(), foreign), LispStatus::Ok);
  engine().setValue(engine().findSymbol(u"E"), cell.take());
  EXPECT_EQ(eval(R"((list (entget e) (entdel e) (entnext e) (entmod (list (cons -1 e) '(62 . 1)))
                          (ssadd e set) (ssmemb e set) (dictadd (namedobjdict) "Key" e)
                          (entmake (list '(0 . "XRECORD") (cons 340 e)))))"),
            "(nil nil nil nil nil nil nil nil)");
  EXPECT_EQ(document().api().GetSSPtr(foreignSet), nullptr);

  // The check clears the type of a buffer with the foreign name to GXA_NIL and leaves that of the
  // document's own entity as it was.
  for (const auto& [name, type] :
       {std::pair(foreign, GXA_NIL), {nameOf(*database().lastEntity()), GXA_ENTITY}}) {
    gxa_resbufW buffer{.type = GXA_ENTITY, .value = {.name = {name.words[0], name.words[1]}}};
    engine().LIAF_gxa_entcheck(buffer);
    EXPECT_EQ(buffer.type, type);
  }
}

TEST_F(Drawing, TranslatesTheHostsFailures) {
  struct Failing : ConsoleAPI {
    using ConsoleAPI::ConsoleAPI;
    HostCode EntLast(EntityName&) override { return HostCode::Error; }
    HostCode HandEnt(const CVyString&, EntityName&) override { return HostCode::Error; }
    HostCode SSGetFirst(std::optional<SelectionName>&, std::optional<SelectionName>&) override {
      return HostCode::Error;
    }
    // Failing for text alone lets other buffers be made as usual, so the error arises while the
    // list '("*") is converted.
    gxa_resbufW* NewRb(int type) override {
      return type == GXA_TEXT ? nullptr : ConsoleAPI::NewRb(type);
    }
  };
  useAPI<Failing>();
  document().SetErrNo(HostError::NoDatabase);
  // These two turn a failure of the host into nil, whereas entlast raises an error with the text
  // for the number set above.
  EXPECT_EQ(eval(R"((list (handent "1") (ssgetfirst)))"), "(nil (nil nil))");
  EXPECT_EQ(failure("(entlast)"), "Error: No opened drawing database.");
  EXPECT_EQ(failure(R"((entget (namedobjdict) '("*")))"), "Error: Memory error (GXA).");
}

// A holds an insert of B and B one of A, so a search that followed inserts without a limit would
// not come back. The one insert outside the blocks is what ssget counts; for nentselp it is enough
// that it returns.
TEST_F(Drawing, SurvivesBlocksThatHoldEachOther) {
  OdDbObject& a = database().addRecord(Table::Block, {{GroupCode::Name, u"A"}});
  OdDbObject& b = database().addRecord(Table::Block, {{GroupCode::Name, u"B"}});
  const auto insert = [&](const OdDbObject& block, OdDbObject* owner) {
    database().appendEntity(
        u"INSERT", {{GroupCode::Name, block.name()}, {GroupCode::Position, Point{}}}, owner);
  };
  database().appendEntity(u"POINT", {{GroupCode::Position, Point{}}}, &a);
  insert(a, &b);
  insert(b, &a);
  insert(b, nullptr);
  EXPECT_EQ(eval(R"((nentselp '(0 0)) (sslength (ssget "C" '(0 0) '(1 1))))"), "1");
}

TEST_F(Drawing, RunsItsBenchmark) {
  // The number of lines is set before the script is loaded, which keeps the run short. The 500 in
  // the output shows that the script took it over.
  EXPECT_THAT(vylisp({"-e", "(setq *lines* 500)", SOURCE_FOLDER "/bench/drawing.lsp"}).output,
              testing::EndsWith("\n500 lines found again\n"));
}

}  // namespace
