#pragma once

#include <deque>
#include <map>
#include <unordered_set>

#include "host/api_selection.h"
#include "platform/sdk/wildcards.h"

class ConsoleDocument;

class ConsoleSelection : public virtual CVySelectionAPI {
 public:
  explicit ConsoleSelection(ConsoleDocument& document) : document_(document) {}

  HostCode SSAddRef(const SelectionName& name) override;
  HostCode SSFree(const SelectionName& name) override;
  HostCode SSGetDbNo(const SelectionName& name, std::int32_t& number) override;
  CVySelectionSet* GetSSPtr(const SelectionName& name) override { return find(name); }

  HostCode SSGet(const SelectionRequest& request, SelectionName& name) override;
  HostCode SSAdd(const EntityName& entity, const SelectionName* name,
                 SelectionName& result) override;
  HostCode SSDel(const EntityName& entity, const SelectionName& name) override;
  HostCode SSMemb(const EntityName& entity, const SelectionName& name) override;
  HostCode SSLength(const SelectionName& name, std::int32_t& count) override;
  HostCode SSName(const SelectionName& name, std::int32_t index, EntityName& entity) override;
  HostCode SSNameX(gxa_resbufW** entries, const SelectionName& name, std::int32_t index) override;

  HostCode SSGetFirst(std::optional<SelectionName>& gripped,
                      std::optional<SelectionName>& picked) override;
  HostCode SSSetFirst(const SelectionName* name) override;
  HostCode SSSetFirstToAll() override;
  HostCode SetPreselect(const SelectionName* name) override { return SSSetFirst(name); }
  /// These take entities out of the pick-first selection, and the last forgets the previous
  /// selection too. None of them touches the drawing.
  HostCode Remove(const SelectionName& name) override;
  HostCode RemoveAll() override { return SSSetFirst(nullptr); }
  HostCode RemDelAll() override;

  HostCode WcMatch(WideView text, WideView pattern) override;

 private:
  using Entities = std::vector<OdDbObject*>;

  struct Set final : CVySelectionSet {
    unsigned GetId() const override { return id; }
    int GetCount() const override { return int(members.size()); }
    OdDbObjectId GetAt(int index) const override;
    void add(OdDbObject* entity) {
      if (present.insert(entity).second) members.push_back(entity);
    }

    unsigned id = 0;
    int references = 0;
    std::deque<OdDbObject*> members;  // programs often take them off the front
    std::unordered_set<const OdDbObject*> present;
  };

  /// How a program asks for a selection.
  struct Mode {
    static std::optional<Mode> parse(const char16_t* text);

    CVyString method;           // empty for picks, or for the entities of a point that is given
    bool once = false;          // the first answer that selects anything ends the selection
    bool allUnderPick = false;  // a pick takes every entity under it, not only the smallest
    bool skipsLocked = false;   // what is on a locked layer is left out
    bool picksOnly = false;     // neither windows nor keywords
  };

  Set* find(const SelectionName& name);
  SelectionName makeSet(const Entities& entities);
  HostCode collect(const Mode& mode, const SelectionRequest& request, Entities& found);
  Entities pickedAt(const Mode& mode, const Point& point);
  HostCode askUser(const Mode& mode, Entities& found);
  HostCode selectByKeyword(Entities& found);
  void setPickFirst(Entities entities);

  ConsoleDocument& document_;
  std::map<SelectionName, Set> sets_;
  unsigned lastId_ = 0;
  Entities pickFirst_, previous_;
  /// The patterns matched against lately, as they were written and as they were read, the latest
  /// last: programs match many texts against a few.
  std::vector<std::pair<CVyString, WildcardPattern>> wildcardPatterns_;
};
