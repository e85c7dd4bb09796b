#include "debugger/server/arguments.h"

#include <dap/protocol.h>

#include <QJsonArray>

namespace {

/// Reads arguments as the library does, only noting each part that has a type it does not take.
/// Absent parts and nulls are left out, as the protocol lets them be.
class TypeCheck final : public dap::Deserializer {
 public:
  TypeCheck(const QJsonValue& value, bool& mistyped) : value_(value), mistyped_(mistyped) {}

  bool deserialize(dap::boolean*) const override { return expect(value_.isBool()); }
  bool deserialize(dap::integer*) const override {
    return expect(value_.isDouble() && value_.toDouble() == double(value_.toInteger()));
  }
  bool deserialize(dap::number*) const override { return expect(value_.isDouble()); }
  bool deserialize(dap::string*) const override { return expect(value_.isString()); }
  bool deserialize(dap::object*) const override { return expect(value_.isObject()); }
  bool deserialize(dap::any*) const override { return true; }

  std::size_t count() const override { return std::size_t(value_.toArray().size()); }
  bool array(const std::function<bool(dap::Deserializer*)>& each) const override {
    if (!expect(value_.isArray())) return false;
    for (const QJsonValue& element : value_.toArray()) {
      TypeCheck part(element, mistyped_);
      if (!each(&part)) return false;
    }
    return true;
  }
  bool field(const std::string& name,
             const std::function<bool(dap::Deserializer*)>& read) const override {
    if (!expect(value_.isObject())) return false;
    const QJsonValue part = value_[QString::fromStdString(name)];
    if (part.isUndefined() || part.isNull()) {
      // What the library makes of a part that is not there, without noting it.
      bool absent = false;
      TypeCheck nothing(QJsonValue::Undefined, absent);
      return read(&nothing);
    }
    TypeCheck check(part, mistyped_);
    return read(&check);
  }

 private:
  bool expect(bool ofItsType) const {
    if (!ofItsType && !value_.isUndefined()) mistyped_ = true;
    return ofItsType;
  }

  QJsonValue value_;
  bool& mistyped_;
};

template <class Request>
bool isOfItsType(const QJsonValue& arguments) {
  bool mistyped = false;
  Request request;
  const TypeCheck check(arguments, mistyped);
  (void)static_cast<const dap::Deserializer&>(check).deserialize(&request);
  return !mistyped;
}

using Check = bool (*)(const QJsonValue&);

template <class... Requests>
std::map<QString, Check> checksOf() {
  return {
      {QString::fromStdString(dap::TypeOf<Requests>::type()->name()), &isOfItsType<Requests>}...};
}

}  // namespace

bool argumentsAreOfTheirTypes(const QJsonObject& request) {
  // The requests that the server answers, but for its own, whose arguments are a bare path.
  static const std::map<QString, Check> checks =
      checksOf<dap::InitializeRequest, dap::ConfigurationDoneRequest, dap::LaunchRequest,
               dap::AttachRequest, dap::DisconnectRequest, dap::PauseRequest, dap::ContinueRequest,
               dap::NextRequest, dap::StepInRequest, dap::StepOutRequest,
               dap::SetExceptionBreakpointsRequest, dap::SourceRequest, dap::ThreadsRequest,
               dap::StackTraceRequest, dap::ScopesRequest, dap::VariablesRequest,
               dap::SetBreakpointsRequest, dap::EvaluateRequest, dap::ExceptionInfoRequest>();
  const auto check = checks.find(request["command"].toString());
  return check == checks.end() || check->second(request["arguments"]);
}
