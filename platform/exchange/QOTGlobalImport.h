#pragma once

#include <features/QOTISpecObject.h>

// The global import brings objects of one part into another as images, which keep their coordinates and follow their
// sources.

inline constexpr char strGIPType_QOTERvxGipRoute[] = "QOTERvxGipRoute";
inline constexpr char kPartContainerType[] = "QOTPrtCont";

/// Names the class that knows how to import an object.
QOT_DECLARE_INTERFACE(QOTIGipType);
class QOTIGipType : public QOTInterface<IID_QOTIGipType> {
 public:
  virtual QOTUnicodeString GetName() = 0;
};

QOT_DECLARE_INTERFACE(QOTIGipContainer);
class QOTIGipContainer : public QOTInterface<IID_QOTIGipContainer> {
 public:
  virtual HRESULT Initialize(const QOTUnicodeString& type, const QOTBaseUnknown_var& container) = 0;
  virtual HRESULT GetContainer(QOTBaseUnknown_var& container) = 0;
};

HRESULT QOTCreateGlobalImportContainer(QOTIGipContainer_var& container);

/// One import under way.
QOT_DECLARE_INTERFACE(QOTIGipManager);
class QOTIGipManager : public QOTInterface<IID_QOTIGipManager> {
 public:
  // Each is a representation.
  virtual HRESULT GetSourceObject(QOTBaseUnknown_var& source) = 0;
  virtual HRESULT GetTargetObject(QOTBaseUnknown_var& target) = 0;
  virtual HRESULT GetTargetContainer(const QOTBaseUnknown_var& target, const QOTUnicodeString& type,
                                     QOTBaseUnknown_var& container) = 0;

  /// Fails for a feature of which the import has made no image.
  virtual HRESULT FindImage(const QOTISpecObject_var& source, QOTBaseUnknown_var& image) = 0;
  /// The image of `source`, made when there is none yet, filed under the image `father`.
  virtual HRESULT MakeImage(const QOTBaseUnknown_var& father, const QOTISpecObject_var& source,
                            QOTBaseUnknown_var& image) = 0;
};

/// Stands for one feature in an import.
QOT_DECLARE_INTERFACE(QOTIGipObject);
class QOTIGipObject : public QOTInterface<IID_QOTIGipObject> {
 public:
  virtual QOTBaseUnknown_var GetRelatedComponent() = 0;
  virtual HRESULT GetGIPType(QOTIGipType_var& type) = 0;
  /// Makes the container object when the handle is null.
  virtual HRESULT GetGIPContainer(QOTIGipContainer_var& container) = 0;
  /// Restores an object that was made by name.
  virtual HRESULT Unstream(QOTBaseUnknown* stream, const QOTIGipContainer_var& source) = 0;
  virtual HRESULT CreateImage(const QOTIGipManager_var& manager, QOTIGipObject_var& image) = 0;
};

using QOTListValQOTIGipObject = QOTList<QOTIGipObject_var>;

class QOTAGipObject : public QOTImplements<QOTIGipObject> {
 public:
  HRESULT GetGIPType(QOTIGipType_var&) override { return E_NOTIMPL; }
  HRESULT GetGIPContainer(QOTIGipContainer_var&) override { return E_NOTIMPL; }
  HRESULT Unstream(QOTBaseUnknown*, const QOTIGipContainer_var&) override { return E_NOTIMPL; }
  HRESULT CreateImage(const QOTIGipManager_var&, QOTIGipObject_var&) override { return E_NOTIMPL; }

 protected:
  void InitializeGIPType(const char* name);
  /// Gives the type, which is made with that name when the object has none yet.
  HRESULT MakeIfNeededGIPType(QOTIGipType_var& type, const char* name);

 private:
  QOTIGipType_var type_;
};

class QOTAGipSpecObject : public QOTAGipObject {
 public:
  explicit QOTAGipSpecObject(QOTISpecObject* related = nullptr) : related_(related) {}
  QOTBaseUnknown_var GetRelatedComponent() override { return related_; }

 private:
  QOTISpecObject_var related_;
};

/// A feature's say in whether, and as what, it is imported.
QOT_DECLARE_INTERFACE(QOTIGlobalImport);
class QOTIGlobalImport : public QOTInterface<IID_QOTIGlobalImport> {
 public:
  /// Appends the objects that stand for the feature; S_FALSE when it stays out of the import.
  virtual HRESULT CreateSynchronizableObjects(const QOTIGipObject_var& father, QOTListValQOTIGipObject& objects) = 0;
};

class QOTEGipGlobalImportAdpt : public QOTImplements<QOTIGlobalImport> {
 public:
  HRESULT CreateSynchronizableObjects(const QOTIGipObject_var& father, QOTListValQOTIGipObject& objects) override;
};
