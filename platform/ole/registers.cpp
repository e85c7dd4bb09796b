#include "platform/ole/registers.h"

#include <QFile>
#include <forward_list>

namespace {

std::forward_list<const Registration*> registrations;  // newest first

}  // namespace

Registration::Registration(WideView progId, Factory factory)
    : name_(progId), factory_(std::move(factory)) {
  registrations.push_front(this);
}

Registration::Registration(WideView progId, IDispatch& running) : Registration(progId, Factory()) {
  running_ = &running;
}

Registration::Registration(WideView name, const ITypeLib& library) : Registration(name, Factory()) {
  library_ = &library;
}

Registration::~Registration() { registrations.remove(this); }

template <class Entry>
Entry Registration::find(WideView name, Entry Registration::*entry) {
  for (const Registration* registration : registrations) {
    if (registration->*entry && equalsIgnoringCase(registration->name_, name)) {
      return registration->*entry;
    }
  }
  return nullptr;
}

ComPtr<IDispatch> CoCreateInstance(WideView progId) {
  const Registration::Factory factory = Registration::find(progId, &Registration::factory_);
  return factory ? factory() : nullptr;
}

ComPtr<IDispatch> GetActiveObject(WideView progId) {
  return Registration::find(progId, &Registration::running_);
}

const ITypeLib* LoadTypeLibEx(WideView name) {
  return Registration::find(name, &Registration::library_);
}

CVyString applicationFilePath() { return QFile::symLinkTarget("/proc/self/exe"); }
