// What statuses say to the user, and which statuses the host's answers are.

#include <QCoreApplication>

#include "engine/engine.h"

namespace {

constexpr std::size_t kLongestMessage = 300;

constexpr std::pair<LispStatus, const char*> kTexts[] = {
#define STATUS(name, value, message) {LispStatus::name, message},
#include "engine/statuses.def"
#undef STATUS
};

/// `Ok` stands for an error that gives nil and no more.
LispStatus statusOf(HostError error) {
  switch (error) {
    case HostError::None:
    case HostError::InvalidName:
    case HostError::InvalidTable:
    case HostError::InvalidArgument:
    case HostError::InvalidPoint:
    case HostError::Refused:
    case HostError::Unsupported: return LispStatus::GeneralError;
    case HostError::OutOfRange: return LispStatus::OutOfRange;
    case HostError::NoMemory: return LispStatus::NoHostMemory;
    case HostError::UnknownVariable: return LispStatus::UnknownVariable;
    case HostError::NoDatabase:
    case HostError::DatabaseClosed: return LispStatus::NoDatabase;
    case HostError::InvalidEntity: return LispStatus::InvalidEntity;
    default: return LispStatus::Ok;
  }
}

}  // namespace

const char* statusText(LispStatus status) {
  for (const auto& [known, text] : kTexts) {
    if (known == status && text) return text;
  }
  return "Unknown LISP-Error.";
}

LispStatus statusOfException() noexcept {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return LispStatus::NoMemory;
  } catch (...) {
    return LispStatus::GeneralError;
  }
}

QString CVyLISPImpl::tr(const char* text) {
  return QCoreApplication::translate("CVyLISPImpl", text);
}

CVyString CVyLISPImpl::failureMessage(LispStatus status) {
  QString message = status == LispStatus::ComError ? lastComError.qt() : tr(statusText(status));
  if (status == LispStatus::NullInterface) message = message.arg("#<VLA-OBJECT 00000000>");
  if ((status == LispStatus::LoadFailed || status == LispStatus::FileNotFound) &&
      !failedFile.empty()) {
    message += " \"" + failedFile.qt() + '"';
  }
  // The parse level stays for the statistics line, which comes after the message.
  failedFile.clear();
  request_.failedCalls.clear();
  return CVyString(message.left(kLongestMessage)).trimRight(u" \t");
}

void CVyLISPImpl::forgetFailure() {
  failedFile.clear();
  request_.failedCalls.clear();
  request_.failedParseLevel = 0;
}

LispStatus CVyLISPImpl::LILI_Say_Statistik(LispStatus status, WideView message) {
  // How deep the reader was when it failed, if it did; this report is that failure's last word.
  const int parseLevel = std::max(iParseLevel, std::exchange(request_.failedParseLevel, 0));
  CVyString statistics;
  if (echoLevel() > 0 && status == LispStatus::Ok) {
    statistics = QString::asprintf(
        "\nWorkQLisp: iStatus: 0 iFreeNodes: %d iParseLevel: %d \n"
        " iNodes : %d iSegments: 0 iAllocate: 0 \n",
        getFreeNodesCount(), iParseLevel, iNodes);
  } else if (echoLevel() > 0) {
    statistics =
        QString::asprintf("\nError! WorkQLisp: iStatus: %d iFreeNodes: %d iParseLevel: %d \n",
                          int(status), getFreeNodesCount(), parseLevel);
  }
  if (!message.empty()) VY_TRY(LIIO_PutPrompt(u"\n ", statistics, Flush::Later));
  return LIIO_PutPrompt(message, statistics);
}

LispStatus CVyLISPImpl::LILI_Say_Statistik2() {
  return LIIO_PutPrompt(CVyString(QString::asprintf(
      "\niStatus: 0\niFreeNodes: %d\niParseLevel: %d\niNodes: %d\niSegments: 0\niAllocate: 0\n",
      getFreeNodesCount(), iParseLevel, iNodes)));
}

LispStatus CVyLISPImpl::LIAF_transGXAStatus(tagnode** result, HostCode code) {
  switch (code) {
    case HostCode::Ok: return LispStatus::Ok;
    case HostCode::Cancelled: return LispStatus::UserBreak;
    case HostCode::NoMemory: return LispStatus::NoHostMemory;
    case HostCode::Error: VY_TRY(statusOf(kernel_->GetErrNo())); break;
    case HostCode::Keyword:
      if (CVyString keyword; api(*this).GetInput(keyword) == HostCode::Ok) {
        return LISV_newNodeWString(result, keyword);
      }
      break;
    default: break;
  }
  return LISV_newNodeNIL(result);
}

LispStatus CVyLISPImpl::LIAF_transGXAStatusAllg(tagnode** result, HostCode code) {
  const LispStatus status = LIAF_transGXAStatus(result, code);
  return status == LispStatus::GeneralError ? LISV_newNodeNIL(result) : status;
}
