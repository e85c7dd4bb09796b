#pragma once

#include "host/api_buffers.h"

class ConsoleBuffers : public virtual CVyBufferAPI {
 public:
  /// The buffers of all documents that have been made and not given back.
  static int outstanding();

  gxa_resbufW* NewRb(int type) override;
  HostCode RelRb(gxa_resbufW* chain) override;
  std::uint8_t* NewBinary(std::size_t length) override;
  int GetResTypeClass(int type) override;
  int GetBufferClass(const gxa_resbufW& buffer) override;
  HostCode XdSize(const gxa_resbufW* chain, std::int32_t& size) override;
  HostCode ResbufToOdResBuf(const gxa_resbufW* chain, OdSmartPtr<OdResBuf>& out) override;

  /// Says that a point buffer holds a point without its Z, until the buffer is freed.
  static void markFlat(const gxa_resbufW& buffer);

  /// Whether buffers of a type point at a text.
  bool holdsText(int type);
  OdResBuf::Value valueOf(const gxa_resbufW& buffer);
};
