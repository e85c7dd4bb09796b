// The diagnostic aids: traced functions, trace lines, the history and the backtrace.

#include <QFileInfo>
#include <thread>

#include "engine/owners.h"

namespace {

constexpr std::size_t kLongestTracedValue = 256;
constexpr std::size_t kLongestBacktrace = 10'000;

CVyString indented(int depth, const QString& line) { return QString(2 * depth, ' ') + line; }

/// The start of a line about a cell: where it was read, or `otherwise`.
CVyString placeOf(CVyLISPImpl& engine, const tagnode* cell, WideView otherwise) {
  const SourcePlace place = sourcePlace(cell);
  // A line below 1 means that no source place is known.
  if (place.line < 1) return otherwise;
  const QFileInfo source(QString::fromStdString(engine.GetLispFilename(place.sourceId)));
  return "\n(" + source.fileName() + QString::asprintf(" %d:%d)> ", place.line, cell->column);
}

/// Appends the printed forms of a chain, between blanks.
LispStatus appendChain(CVyLISPImpl& engine, const tagnode* first, CVyString& out,
                       std::size_t enough = kMaxTextLength) {
  // The limit counts what `out` already held, and ends the walk early on a long chain.
  for (const tagnode* cell = first; cell && out.size() <= enough; cell = cell->cdr) {
    if (cell != first) out += u' ';
    VY_TRY(engine.LIPA_Generate(cell, PrintForm::Quoted, out, enough));
  }
  return LispStatus::Ok;
}

QString abridged(CVyLISPImpl& engine, const tagnode* first) {
  CVyString printed;
  (void)appendChain(engine, first, printed, kLongestTracedValue);
  // Up to 252 characters stay whole. From 253 on, the first 252 are kept and the dots make 255.
  if (printed.size() + 4 > kLongestTracedValue) {
    printed.replace(kLongestTracedValue - 4, printed.npos, u"...");
  }
  return printed.qt();
}

}  // namespace

// True means that the depth was raised, so the caller must then end the trace exactly once; after
// false it must not.
bool CVyLISPImpl::LIAF_startTrace(const tagnode* symbol, tagnode* arguments) {
  if (protectedSourceRead_ || std::ranges::count(tracedSymbols, symbol) == 0) return false;
  const QString line =
      tr("Entering (%1 %2)\n").arg(toQString(symbolName(symbol)), abridged(*this, arguments));
  (void)LIEF_VTIO_Write(indented(traceDepth_++, line));
  return true;
}

Operand CVyLISPImpl::LIAF_endTrace(Operand value) {
  // The depth falls before the check for protected source, so it stays balanced even if such
  // source was read during the call. The result is indented like its "Entering" line.
  --traceDepth_;
  if (protectedSourceRead_) return value;
  Chain result(*this);
  // The value is stored as a cell first, because it is both printed and handed on.
  VY_TRY(store(value, result.out()));
  (void)LIEF_VTIO_Write(indented(traceDepth_, tr("Result: %1\n").arg(abridged(*this, result))));
  return Operand::of(result);
}

LispStatus CVyLISPImpl::LIIO_PrintTrace(const tagnode* head) {
  CVyString line = placeOf(*this, head, u"\n>>> ") + u'(';
  VY_TRY(appendChain(*this, head, line));
  VY_TRY(LIIO_PutPrompt(line + u')', {}, Flush::Later));
  if (options & Option::StepByPause) {
    VY_TRY(LIIO_PutPrompt(CVyString(QString("<W%1s>").arg(traceWait))));
    // The wait is cut into tenths of a second so that a break is noticed soon: a `traceWait` of 3
    // makes 30 sleeps with a check after each. A failing check returns at once, without the
    // closing "<<<".
    for (int tenths = 10 * traceWait; tenths > 0; --tenths) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      VY_TRY(checkUserBreak());
    }
  } else if (options & Option::StepByKey) {
    VY_TRY(LIIO_PutPrompt(u"<T>"));
    LIEF_VTIO_GetChar();
  }
  return LIIO_PutPrompt(u"<<<");
}

// `when` holds the options under which this call is worth an entry.
LispStatus CVyLISPImpl::LIAF_setHist(const tagnode* head, tagnode* arguments, std::uint16_t when) {
  if (!(diagnostics() & when)) return LispStatus::Ok;
  // Without the full history only the first entry is kept, and later calls add nothing until the
  // history is emptied.
  if (!(options & Option::FullHistory) && !request_.history.empty()) return LispStatus::Ok;
  // The entry is a list of its own: the head, then the arguments.
  ListBuilder entry(*this);
  VY_TRY(entry.appendCopy(head));
  VY_TRY(entry.appendCopies(chain(arguments)));
  return entry.finish(&request_.history.emplace_back());
}

LispStatus CVyLISPImpl::LIIO_PrintHist() {
  for (const tagnode* entry : request_.history) {
    // An empty entry has no head to take a place from.
    if (!entry) continue;
    CVyString line = placeOf(*this, entry->car, u"\n>>>> ");
    VY_TRY(LIPA_Generate(entry, PrintForm::Quoted, line));
    VY_TRY(LIIO_PutPrompt(line + u' ', {}, Flush::Later));
  }
  return LIIO_PutPrompt(u"\n<<<<\n");
}

void CVyLISPImpl::noteFailedCall(const tagnode* symbol) {
  // The cap bounds the list when a very deep recursion fails. The calls noted first are kept and
  // later ones dropped.
  if (symbol && request_.failedCalls.size() < kLongestBacktrace) {
    request_.failedCalls.push_back(symbol);
  }
}

LispStatus CVyLISPImpl::BT_PrintCallStack(int count) {
  if (backtrace_.empty() || protectedSourceRead_) return LispStatus::Ok;
  // A count out of range means the whole backtrace: with five calls, 0, -1 and 9 all print five.
  if (count < 1 || count > std::ssize(backtrace_)) count = int(backtrace_.size());
  QString lines = "\n[BT] Call stack backtrace:";
  for (int i = 0; i < count; ++i) {
    lines += QString("\n  [%1] ").arg(i) + toQString(symbolName(backtrace_[i]));
  }
  return LIEF_VTIO_Write(CVyString(lines + '\n'));
}
