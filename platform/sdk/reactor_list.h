#pragma once

#include <algorithm>
#include <vector>

/// The listeners to one source of events. A listener may add and remove any, itself too, while it
/// is being told.
template <class Reactor>
class ReactorList {
 public:
  void add(Reactor* reactor) {
    if (!contains(reactor)) reactors_.push_back(reactor);
  }
  void remove(Reactor* reactor) { std::erase(reactors_, reactor); }
  bool contains(const Reactor* reactor) const { return std::ranges::count(reactors_, reactor) > 0; }

  template <class Event, class... Arguments>
  void notify(Event event, Arguments&&... arguments) const {
    for (Reactor* reactor : std::vector(reactors_)) {
      if (contains(reactor)) (reactor->*event)(arguments...);
    }
  }

 private:
  std::vector<Reactor*> reactors_;
};
