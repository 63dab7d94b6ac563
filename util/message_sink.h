#pragma once
// Where the file routines send the messages meant for the user. The engine's host implements
// it; a null sink keeps a routine silent.

#include <string_view>

namespace cardvale {

class MessageSink {
  public:
    virtual ~MessageSink() = default;
    virtual void showInfo(std::string_view text) = 0;
};

}  // namespace cardvale
