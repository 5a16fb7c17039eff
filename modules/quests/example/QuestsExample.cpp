/*
 * Hands the example scene the quest module's own type registration and adds nothing to it.
 */
#include "modules/quests/example/QuestsExample.h"

#include "modules/quests/QuestTypes.h"

namespace VarnelCommon::Quest::Example {

void RegisterQuestsExampleTypes(engine::TypeRegistry& types) {
  Scripts::RegisterQuestTypes(types);
}

}  // namespace VarnelCommon::Quest::Example
