// The vlr- builtins.

#include "activex/automation.h"
#include "builtins/builtin.h"
#include "platform/os/beep.h"
#include "reactors/database_reactors.h"
#include "reactors/manager.h"

namespace {

// What `f_vlr_notification` answers, and the two texts that `f_vlr_set_notification` takes, there
// in any case of letters.
constexpr WideView kAllDocuments = u"ALL-DOCUMENTS", kActiveDocumentOnly = u"ACTIVE-DOCUMENT-ONLY";

/// Null when the engine has no document. Shared, because a change to a persistent reactor is one to
/// the drawing, and the callbacks for that may close the document.
std::shared_ptr<CVyVLRManager> managerOf(CVyLISPImpl& engine) {
  CVyDocument* document = api(engine).GetDocument();
  return document ? GetManager(*document) : nullptr;
}

/// Null unless the cell stands for a reactor of that class in the engine's document.
template <class Reactor = CVyVLReactor>
std::shared_ptr<Reactor> reactorArgument(CVyLISPImpl& engine, const tagnode* cell) {
  const auto manager = managerOf(engine);
  // The type is checked before the cell's id is read, since `as` means something else in other
  // cells.
  if (!manager || !isType(cell, Node_Type::VLREACTOR)) return nullptr;
  // The result shares ownership of the manager while it points at the reactor, so the manager
  // outlives any callback that runs while a caller holds it. Its test for null looks at the
  // reactor: an unknown id or another class tests as null although the manager is held.
  return {manager, dynamic_cast<Reactor*>(manager->Find(cell->as.reactor))};
}

/// A string, or a symbol. That of a keyword is its value, that of any other symbol its name.
std::optional<WideView> textArgument(const tagnode* cell) {
  if (const tagnode* value = throughSymbol(cell); isString(value)) return text(value);
  return isSymbol(cell) ? std::optional(symbolName(cell->car)) : std::nullopt;
}

// Serves type names as well as event names. A cell without a text is looked up as the empty name.
int idArgument(const tagnode* cell) { return EventNameToId(textArgument(cell).value_or(u"")); }

/// Null unless the cell stands for a live object.
ComPtr<IDispatch> ownerArgument(const tagnode* cell) {
  IDispatch* object = dispatchOf(cell).value_or(nullptr);
  return CVyLISPImpl::LISV_IsValidDispatchPtr(object) ? object : nullptr;
}

/// A list of objects, up to its first nil, or a single one.
std::vector<ComPtr<IDispatch>> ownersArgument(const tagnode* cell) {
  // Objects that are no good stay in as nulls; `SetOwnerObjects` drops them, because they have no
  // drawing id.
  if (!isListCell(cell)) return {ownerArgument(cell)};
  std::vector<ComPtr<IDispatch>> owners;
  for (const tagnode* element : elements(cell)) {
    if (element->type == Node_Type::NIL) break;
    owners.push_back(ownerArgument(element));
  }
  return owners;
}

/// Nil for null.
LispStatus answerReactor(tagnode** result, CVyLISPImpl& engine, const CVyVLReactor* reactor) {
  if (!reactor) return answerNil(result, engine);
  // The cell carries the id and no pointer, so `reactorArgument` looks the reactor up anew each
  // time.
  return engine.LISV_newNodeVLReactor(result, reactor->GetId());
}

LispStatus answerNames(tagnode** result, CVyLISPImpl& engine, std::span<const int> ids) {
  ListBuilder names(engine);
  for (const int id : ids) VY_TRY(answer(names.next(), engine, EventIdToName(id)));
  return names.finish(result);
}

/// Without elements, a list that is still one.
LispStatus finishAsList(tagnode** result, CVyLISPImpl& engine, ListBuilder& list) {
  return list.first() ? list.finish(result) : engine.LISV_newNodeOpenBracket(result);
}

/// Takes ([owners] data reactions). What it cannot use among them it passes over.
LispStatus create(int type, tagnode** result, const tagnode* args, CVyLISPImpl& engine) {
  const auto manager = managerOf(engine);
  if (!manager) return LispStatus::EmptyNode;
  CVyVLReactor& reactor = *manager->CreateReactor(type);
  // Only an object reactor has owners in front. Stepping over them leaves the data first and the
  // reactions second, as for the other types.
  if (auto* watcher = dynamic_cast<CVyVLRObjectReactor*>(&reactor); watcher && args) {
    watcher->SetOwnerObjects(ownersArgument(args));
    args = args->cdr;
  }
  reactor.SetData(LispToReactorData(args, engine));
  // `args` is the data cell itself, so the reactions are the next one; without them the loop has
  // nothing to do.
  for (const tagnode* pair : elements(args ? args->cdr : nullptr)) {
    if (!isDotted(pair)) continue;
    // The event and the function are the two halves of the pair, as in (:vlr-modified .
    // my-function).
    const auto [event, function] = unpack<2>(pair->car);
    reactor.SetReaction(idArgument(event), textArgument(function).value_or(u""));
  }
  return answerReactor(result, engine, &reactor);
}

/// A list for each type, or for the one type named, with the reactors that `select` picks.
LispStatus answerGroups(tagnode** result, const tagnode* typeName, CVyLISPImpl& engine,
                        bool (*select)(CVyVLReactor&)) {
  const auto manager = managerOf(engine);
  // `f_vlr_remove_all` tests for this beforehand, because it has to answer nil instead.
  if (!manager) return LispStatus::EmptyNode;
  // Gathered first: picking a reactor may run callbacks, which may make more.
  std::map<int, std::vector<CVyVLReactor*>> byType;
  for (const auto& reactor : manager->GetReactors()) {
    byType[reactor->GetType()].push_back(reactor.get());
  }

  ListBuilder groups(engine);
  // The map puts the groups in rising order of type id; within one, the reactors keep the
  // manager's order.
  for (const auto& [type, reactors] : byType) {
    // Nil or nothing for the type lets all of them through. A name that fits none leaves the
    // answer without groups.
    if (isTrue(typeName) && type != idArgument(typeName)) continue;
    ListBuilder group(engine);
    VY_TRY(answer(group.next(), engine, EventIdToName(type)));
    for (CVyVLReactor* reactor : reactors) {
      if (select(*reactor)) VY_TRY(answerReactor(group.next(), engine, reactor));
    }
    // The first cell is the type name, so without a second one no reactor was picked and the group
    // is left out. Two database reactors of which none is persistent give `f_vlr_pers_list` no
    // group at all.
    if (group.first()->cdr) VY_TRY(group.finish(groups.next()));
  }
  return groups.finish(result);
}

/// Answers whether that changed anything.
bool changeAdded(CVyVLReactor& reactor, bool added) {
  // Without this test a repeated call would go to `SetAdded` again and be reported as a change.
  if (reactor.IsAdded() == added) return false;
  reactor.SetAdded(added);
  return true;
}

LispStatus setAdded(bool added, tagnode** result, const tagnode* args, CVyLISPImpl& engine) {
  const auto reactor = reactorArgument(engine, args);
  if (!reactor) return LispStatus::EmptyNode;
  // The answer is the reactor's own cell when its state changed. Removing a reactor twice gives
  // the reactor the first time and not the second.
  return answer(result, engine, changeAdded(*reactor, added) ? args : nullptr);
}

LispStatus setPersistent(bool persistent, tagnode** result, const tagnode* args,
                         CVyLISPImpl& engine) {
  const auto reactor = reactorArgument(engine, args);
  // A cell that is no reactor leads to nil here, where `setAdded` returns a status instead. For a
  // reactor the answer is the same whether or not its state changed.
  if (reactor) reactor->SetPersistent(persistent);
  return answerReactor(result, engine, reactor.get());
}

// `change` is the method that adds or removes, which keeps the checks for both in one place.
LispStatus changeOwner(void (CVyVLRObjectReactor::*change)(IDispatch*), tagnode** result,
                       const tagnode* args, CVyLISPImpl& engine) {
  const auto reactor = reactorArgument<CVyVLRObjectReactor>(engine, args);
  // `args->cdr` is read only once `args` is known to hold an object reactor.
  const ComPtr<IDispatch> object = reactor ? ownerArgument(args->cdr) : nullptr;
  if (object) std::invoke(change, reactor, object);
  // The object comes back even when the change found nothing to do, as when an owner is added
  // twice.
  return answerObject(result, engine, object);
}

/// What `describe` says of the reactor whose reaction is running; nil outside a reaction.
LispStatus askRunningReactor(tagnode** result, CVyLISPImpl& engine, auto describe) {
  const auto manager = managerOf(engine);
  if (!manager) return LispStatus::EmptyNode;
  const CVyVLReactor* running = manager->GetCurrentReactor();
  return running ? describe(*running) : answerNil(result, engine);
}

}  // namespace

// Making reactors.

#define CREATOR(record, type)                                                              \
  LispStatus CLispImpl::f_##record(tagnode** result, tagnode* args, CVyLISPImpl* engine) { \
    return create(ReactorType::type, result, args, *engine);                               \
  }
// This line defines `CLispImpl::f_vlr_acdb_reactor`, which calls `create` with
// `ReactorType::Database`, and the rest follow the same pattern.
CREATOR(vlr_acdb_reactor, Database)
CREATOR(vlr_command_reactor, Command)
CREATOR(vlr_deepclone_reactor, DeepClone)
CREATOR(vlr_docmanager_reactor, Document)
CREATOR(vlr_dwg_reactor, Dwg)
CREATOR(vlr_dxf_reactor, Dxf)
CREATOR(vlr_editor_reactor, Editor)
CREATOR(vlr_insert_reactor, Insert)
CREATOR(vlr_linker_reactor, Linker)
CREATOR(vlr_lisp_reactor, Lisp)
CREATOR(vlr_miscellaneous_reactor, Misc)
CREATOR(vlr_mouse_reactor, Mouse)
CREATOR(vlr_object_reactor, Object)
CREATOR(vlr_sysvar_reactor, SysVar)
CREATOR(vlr_toolbar_reactor, Toolbar)
CREATOR(vlr_undo_reactor, Undo)
CREATOR(vlr_wblock_reactor, Wblock)
CREATOR(vlr_window_reactor, Window)
CREATOR(vlr_xref_reactor, Xref)
#undef CREATOR

// Types, and the reactors of a document.

LispStatus CLispImpl::f_vlr_types(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  return answerNames(result, *engine, GetReactorTypeIds());
}

LispStatus CLispImpl::f_vlr_reaction_name(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return answerNames(result, *engine, GetSupportedEventsOfType(idArgument(args)));
}

LispStatus CLispImpl::f_vlr_reactors(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  // Types without a reactor do not appear, since the groups are made from the reactors found.
  return answerGroups(result, args, *engine, [](CVyVLReactor&) { return true; });
}

LispStatus CLispImpl::f_vlr_pers_list(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return answerGroups(result, args, *engine,
                      [](CVyVLReactor& reactor) { return reactor.IsPersistent(); });
}

LispStatus CLispImpl::f_vlr_remove_all(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  if (!managerOf(*engine)) return answerNil(result, *engine);
  // Removing is done by the selection itself: it picks a reactor that was still added and takes it
  // off on the way. The answer thus lists what this call removed, and a second call straight after
  // lists none.
  return answerGroups(result, args, *engine,
                      [](CVyVLReactor& reactor) { return changeAdded(reactor, false); });
}

// One reactor.

LispStatus CLispImpl::f_vlr_type(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto reactor = reactorArgument(*engine, args);
  return reactor ? answer(result, *engine, reactor->GetTypeName()) : answerNil(result, *engine);
}

LispStatus CLispImpl::f_vlr_add(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return setAdded(true, result, args, *engine);
}

LispStatus CLispImpl::f_vlr_remove(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return setAdded(false, result, args, *engine);
}

LispStatus CLispImpl::f_vlr_added_p(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto reactor = reactorArgument(*engine, args);
  // A truth value, where `f_vlr_pers_p` answers with the reactor's cell.
  return answer(result, *engine, reactor && reactor->IsAdded());
}

LispStatus CLispImpl::f_vlr_pers(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return setPersistent(true, result, args, *engine);
}

LispStatus CLispImpl::f_vlr_pers_release(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return setPersistent(false, result, args, *engine);
}

LispStatus CLispImpl::f_vlr_pers_p(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto reactor = reactorArgument(*engine, args);
  return answer(result, *engine, reactor && reactor->IsPersistent() ? args : nullptr);
}

LispStatus CLispImpl::f_vlr_reactions(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  ListBuilder pairs(*engine);
  // What is no reactor answers like a reactor without reactions, with an empty list.
  if (const auto reactor = reactorArgument(*engine, args)) {
    for (const auto& [event, function] : reactor->GetReactions()) {
      VY_TRY(answerPair(pairs.next(), *engine, EventIdToName(event), function));
    }
  }
  return finishAsList(result, *engine, pairs);
}

LispStatus CLispImpl::f_vlr_reaction_set(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto [cell, eventName, function] = unpack<3>(args);
  const auto reactor = reactorArgument(*engine, cell);
  const int event = idArgument(eventName);
  const WideView name = textArgument(function).value_or(u"");
  // All three are checked before anything is changed, so a bad name leaves the earlier reaction in
  // place.
  if (!reactor || event == kUnknownEvent || !isFunctionName(name)) {
    return answerNil(result, *engine);
  }
  reactor->SetReaction(event, name);
  return answer(result, *engine, function);
}

LispStatus CLispImpl::f_vlr_data(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto reactor = reactorArgument(*engine, args);
  if (!reactor) return answerNil(result, *engine);
  return ReactorDataToLisp(reactor->GetData(), result, *engine);
}

LispStatus CLispImpl::f_vlr_data_set(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  if (const auto reactor = reactorArgument(*engine, args)) {
    // Without a second argument the data become empty.
    reactor->SetData(LispToReactorData(args->cdr, *engine));
  }
  // Reads the data back instead of echoing the argument, so a value that could not be stored shows
  // as nil. The same call gives nil for what is no reactor.
  return f_vlr_data(result, args, engine);
}

LispStatus CLispImpl::f_vlr_notification(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto reactor = reactorArgument(*engine, args);
  if (!reactor) return answerNil(result, *engine);
  return answer(result, *engine, reactor->IsAllDocuments() ? kAllDocuments : kActiveDocumentOnly);
}

LispStatus CLispImpl::f_vlr_set_notification(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto reactor = reactorArgument(*engine, args);
  if (const std::optional<WideView> scope = textArgument(args->cdr); reactor && scope) {
    const bool all = equalsIgnoringCase(*scope, kAllDocuments);
    // An unknown text gives nil and changes nothing, while an argument that is no text at all
    // gives the reactor, unchanged.
    if (!all && !equalsIgnoringCase(*scope, kActiveDocumentOnly)) return answerNil(result, *engine);
    reactor->SetAllDocuments(all);
  }
  return answerReactor(result, *engine, reactor.get());
}

LispStatus CLispImpl::f_vlr_owners(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto reactor = reactorArgument<CVyVLRObjectReactor>(*engine, args);
  if (!reactor) return answerNil(result, *engine);
  ListBuilder owners(*engine);
  // The order is that of the ids, not the one in which owners were added.
  for (const auto& [id, object] : reactor->GetOwners()) {
    VY_TRY(answerObject(owners.next(), *engine, object));
  }
  return finishAsList(result, *engine, owners);
}

LispStatus CLispImpl::f_vlr_owner_add(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return changeOwner(&CVyVLRObjectReactor::AddOwnerObject, result, args, *engine);
}

LispStatus CLispImpl::f_vlr_owner_remove(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return changeOwner(&CVyVLRObjectReactor::RemoveOwnerObject, result, args, *engine);
}

// The running reaction.

LispStatus CLispImpl::f_vlr_current_reactor(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  return askRunningReactor(result, *engine, [&](const CVyVLReactor& reactor) {
    return answerReactor(result, *engine, &reactor);
  });
}

LispStatus CLispImpl::f_vlr_current_reaction_name(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  return askRunningReactor(result, *engine, [&](const CVyVLReactor& reactor) {
    // A running reactor is taken to have a current event, so this holds only behind
    // `askRunningReactor`.
    return answer(result, *engine, EventIdToName(*reactor.GetCurrentEvent()));
  });
}

LispStatus CLispImpl::f_vlr_current_parameters(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  return askRunningReactor(result, *engine, [&](const CVyVLReactor& reactor) {
    return parametersToLisp(reactor.GetCurrentParameters(), result, *engine);
  });
}

LispStatus CLispImpl::f_vlr_current_object(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  return askRunningReactor(result, *engine, [&](const CVyVLReactor& reactor) {
    // Other classes have no owners, so for them the current object is null.
    const auto* watcher = dynamic_cast<const CVyVLRObjectReactor*>(&reactor);
    return answerObject(result, *engine, watcher ? watcher->GetCurrentObject() : nullptr);
  });
}

// Ready-made callbacks.

LispStatus CLispImpl::f_vlr_beep_reaction(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  constexpr int kHighC = 523;
  Beep(kHighC, std::chrono::milliseconds(500));
  return answerNil(result, *engine);
}

LispStatus CLispImpl::f_vlr_trace_reaction(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto reactor = reactorArgument(*engine, args);
  // The event comes from the reactor given as the first argument. Without a current event nothing
  // is printed.
  if (const std::optional<int> event = reactor ? reactor->GetCurrentEvent() : std::nullopt) {
    CVyString line = tr("Reaction: %1, Argument list: ").arg(EventIdToName(*event));
    Chain arguments(*engine);
    // The whole argument list goes in, the reactor included, since `args` still starts at it.
    VY_TRY(answerList(arguments.out(), *engine, chain(args)));
    VY_TRY(engine->LIPA_Generate(arguments, PrintForm::Quoted, line));
    VY_TRY(engine->LIIO_PutPrompt(line += u"\r\n"));
  }
  return answerNil(result, *engine);
}
