/*
 * Hands out a parameter's publisher as its event object, the same object on which
 * Parameter::Assign dispatches.
 */
#include <knowledge/QOTIParmEvents.h>

#include "host/knowledge/Parameter.h"
#include "host/runtime/Dictionary.h"

namespace host {
namespace {

class ParameterEvents final : public View<Parameter, QOTInterfaceEvents, QOTIParmEvents> {
 public:
  // Asking creates the publisher; until then Assign announces nothing.
  QOTBaseUnknown* GetEventObject() override { return Subject().Publisher().Detach(); }
};

const Offer<ParameterEvents> kParameterEvents;

}  // namespace
}  // namespace host
