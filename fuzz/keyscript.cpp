// The key-script parser on arbitrary text: steps or a KeyScriptError, nothing else; every
// key step names a key of the matrix, every pause is not negative.
#include "frontend/keyscript.h"

#include <string>

#include "support/harness.h"

using fuzzing::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string script(reinterpret_cast<const char*>(data), size);
    try {
        for (const frontend::Step& step : frontend::parseKeyScript(script)) {
            if (step.kind == frontend::Step::Kind::Key) {
                Check(step.key.group >= 0 && step.key.group < 16);
                Check(step.key.bit >= 0 && step.key.bit < 8);
            }
            if (step.kind == frontend::Step::Kind::Wait) Check(step.milliseconds >= 0);
        }
    } catch (const frontend::KeyScriptError&) {
    }
    return 0;
}
