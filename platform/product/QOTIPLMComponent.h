#pragma once

#include <runtime/QOTInterface.h>
#include <runtime/QOTList.h>

/// What is stored on its own: a product or a representation.
QOT_DECLARE_INTERFACE(QOTIPLMComponent);
class QOTIPLMComponent : public QOTInterface<IID_QOTIPLMComponent> {};

/// Keeps what was opened for its owner in memory, for as long as it lives.
class QOTOmbLifeCycleRootsBag {
 public:
  void InsertRoot(const QOTBaseUnknown_var& root) {
    if (roots_.Locate(root) == 0) roots_.Append(root);
  }

 private:
  QOTListValQOTBaseUnknown_var roots_;
};
