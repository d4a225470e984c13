// The launcher's host options on arbitrary arguments (NUL bytes part them): options or an
// OptionError, nothing else; every drive named is a letter A: to Z:, the window's scale is not
// negative, and every key step lies in the key matrix.
#include <string>
#include <vector>

#include "launcher/options.h"
#include "support/harness.h"

using fuzzing::Check;

namespace {

bool Drive(char letter) {
    return letter >= 'A' && letter <= 'Z';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += char(data[i]);
    }
    try {
        const launcher::Options options = launcher::parseOptions(args);
        Check(Drive(options.drive));
        for (const launcher::Mount& mount : options.mounts) Check(Drive(mount.drive));
        Check(options.scale >= 0);
        for (const frontend::Step& step : options.keys)
            if (step.kind == frontend::Step::Kind::Key)
                Check(step.key.group >= 0 && step.key.group < 16 && step.key.bit >= 0 &&
                      step.key.bit < 8);
    } catch (const launcher::OptionError&) {
    }
    return 0;
}
