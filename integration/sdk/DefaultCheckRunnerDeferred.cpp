/*
 * Selects the check without a worker; a program links just one DefaultCheckRunner definition.
 */
#include "integration/sdk/AnalyticsSdk.h"

namespace Integration::Sdk {

CheckRunner DefaultCheckRunner() {
  return CheckRunner::Deferred;
}

}  // namespace Integration::Sdk
