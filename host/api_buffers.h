#pragma once

#include <utility>

#include "host/codes.h"

/// Result buffers. The host allocates every chain, whichever side fills it.
class CVyBufferAPI {
 public:
  /// A zeroed buffer of a result type or group code; null when there is no memory.
  virtual gxa_resbufW* NewRb(int type) = 0;
  /// Frees a whole chain with its texts and bytes, which must come from `odrxAlloc`.
  virtual HostCode RelRb(gxa_resbufW* chain) = 0;
  virtual std::uint8_t* NewBinary(std::size_t length) = 0;
  /// The result type that values of a group code have. A result type is its own class.
  virtual int GetResTypeClass(int type) = 0;
  /// The result type of one buffer's value: that of its type, unless the host knows that this
  /// point of a group code with three coordinates holds only two.
  virtual int GetBufferClass(const gxa_resbufW& buffer) { return GetResTypeClass(buffer.type); }
  /// The bytes that a chain would take up as the extended data of an object.
  virtual HostCode XdSize(const gxa_resbufW* chain, std::int32_t& size) = 0;
  virtual HostCode ResbufToOdResBuf(const gxa_resbufW* chain, OdSmartPtr<OdResBuf>& out) = 0;

 protected:
  ~CVyBufferAPI() = default;
};

/// Owns a chain of result buffers and gives it back to the host.
class HostChain {
 public:
  explicit HostChain(CVyBufferAPI& host, gxa_resbufW* chain = nullptr)
      : host_(host), head_(chain) {}
  HostChain(const HostChain&) = delete;
  ~HostChain() { reset(); }

  operator gxa_resbufW*() const { return head_; }
  gxa_resbufW* operator->() const { return head_; }

  /// An empty slot for an operation to store a chain in.
  gxa_resbufW** out() {
    reset();
    return &head_;
  }

  /// Adds a zeroed buffer at the end; null when the host has none.
  gxa_resbufW* append(int type) {
    if (++appended_ > kMostBuffers) return nullptr;
    while (*tail_) tail_ = &(*tail_)->next;
    return *tail_ = host_.NewRb(type);
  }

  /// Adds a buffer with a copy of the text; null when there is no memory.
  gxa_resbufW* appendText(WideView text, int type = GXA_TEXT);

  [[nodiscard]] gxa_resbufW* take() {
    tail_ = &head_;
    appended_ = 0;
    return std::exchange(head_, nullptr);
  }

  void reset() {
    if (head_) host_.RelRb(take());
  }

 private:
  /// Written out, a small list that shares its parts can be larger than any memory.
  static constexpr int kMostBuffers = 16 << 20;

  CVyBufferAPI& host_;
  int appended_ = 0;
  gxa_resbufW* head_;
  gxa_resbufW** tail_ = &head_;
};

/// A copy of a text in a block that `RelRb` can free; null when there is no memory.
char16_t* _zq_string_duplicate(WideView text);

/// The text of a buffer; empty when it has none.
inline WideView textOf(const gxa_resbufW& buffer) {
  return buffer.value.text ? buffer.value.text : u"";
}
