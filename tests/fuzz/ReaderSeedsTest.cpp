// Every reader fuzz target over its committed seeds: the real files the game reads, the
// malformed ones, and the extremes (deep nesting, numbers past every range) the readers refuse.
#include <gtest/gtest.h>

#include "fuzz/ReaderTargets.h"
#include "tests/support/FuzzCorpus.h"

namespace {

struct Corpus {
  const char* folder;
  test_support::FuzzTarget target;
};

class ReaderSeeds : public testing::TestWithParam<Corpus> {};

TEST_P(ReaderSeeds, EverySeedReadsWithoutAFault) {
  test_support::RunFuzzCorpus(GetParam().folder, GetParam().target);
}

INSTANTIATE_TEST_SUITE_P(Readers, ReaderSeeds,
                         testing::Values(Corpus{"remote_settings", fuzz::FuzzRemoteSettings},
                                         Corpus{"input_script", fuzz::FuzzInputScript},
                                         Corpus{"ad_tuning", fuzz::FuzzAdTuning},
                                         Corpus{"scene_reader", fuzz::FuzzSceneReader},
                                         Corpus{"resource_reader", fuzz::FuzzResourceReader},
                                         Corpus{"mesh_params", fuzz::FuzzMeshParams}),
                         [](const testing::TestParamInfo<Corpus>& corpus) {
                           return std::string(corpus.param.folder);
                         });

}  // namespace
