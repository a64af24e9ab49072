#pragma once

#include "engine/core/RefCounted.h"
#include "engine/resources/ArchiveMemberInfo.h"

#include <cstdint>
#include <mutex>
#include <string>

class DataBuffer;

// The resource archive: a zip file read through minizip, with one current
// member. One instance exists at a time, held in a global.
class Archive : public RefCounted {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override;

  explicit Archive(const std::string &archiveName);
  ~Archive() override;

  // Replaces the global archive; mode 0 becomes 4 and is kept as the
  // default read mode.
  static void create(const std::string &archiveName, int32_t mode);
  static Archive *instance();
  static void releaseInstance();
  static int32_t defaultReadMode();
  // Held around every use of the global archive: it has one current member,
  // so a locate-open-read-close sequence must not interleave with another
  // thread's, and the global must not be replaced under it.
  static std::mutex &accessMutex();

  virtual void setArchiveName(const std::string &name);
  virtual std::string getArchiveName() const;
  // False only when the open has just failed; a failed open stays flagged
  // open without a handle, so later lookups fail at once until `close`.
  virtual bool open();
  virtual void close();
  virtual bool goToFirstMember();
  virtual bool goToNextMember();
  // The name's separators are normalised and its letter case ignored.
  virtual bool locateMember(const std::string &name);
  virtual void openMember(const std::string &name);
  virtual void openCurrentMember();
  virtual void readMemberInfo();
  // False when the member did not check out (a CRC mismatch); the archive
  // is then closed.
  virtual bool closeCurrentMember();
  virtual const ArchiveMemberInfo &getMemberInfo() const;
  virtual uint8_t readByte();
  virtual int32_t read(void *bytes, uint32_t count);
  // Reads the current member whole into the buffer and returns the byte
  // count read, or -1 (the buffer unchanged) when the member's size is not
  // believable or the read comes up short.
  virtual int32_t readWholeMember(DataBuffer &buffer);
  virtual bool isEndOfMember();
  virtual bool isOpen() const;
  virtual bool isMemberOpen() const;

private:
  bool memberSizeIsBelievable() const;

  void *handle = nullptr;
  std::string archiveName;
  bool opened = false;
  bool memberOpen = false;
  uint64_t archiveFileSize = 0;
  ArchiveMemberInfo memberInfo;
};
