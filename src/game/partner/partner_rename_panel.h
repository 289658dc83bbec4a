// The partner's naming panel "CreatRole", which its rename card opens.
#pragma once

#include <string>

#include "engine/component.h"

namespace biluo {

class PartnerRename : public Component {
 public:
  // Shows the panel for a rename paid with the card of stack `cardId`.
  void Open(const std::string& cardId);

 private:
  void OnCreate() override;
  void Create();

  std::string cardId_;
};

}  // namespace biluo
