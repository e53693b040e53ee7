// The text stream: lines, as the resource lists read them, and decimal
// tokens, strings and geometry, as text files are read.

#include "FuzzSupport.h"
#include "OVITextStream.h"
#include "OVString.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto memory = MemoryWith(data, size);
    RunReader([&] {
        OVITextStream stream(*memory);
        while (stream.IsGood()) {
            int blankLines = 0;
            stream.ReadLine(blankLines);
        }
    });
    RunReader([&] {
        OVITextStream stream(*memory);
        // Every pass reads one value of each kind; a pass that moves nothing
        // has met what no token reader takes.
        while (stream.IsGood()) {
            const std::int32_t before = stream.GetPosition();
            std::int16_t int16 = 0;
            std::int32_t number = 0;
            bool flag = false;
            OVString text;
            std::vector<OVString> texts;
            OVGenericPoint<int> point;
            OVGenericRect<int> rect;
            OVGenericDimension<int> dimension;
            OVGenericRange<int> range;
            stream.ReadInt16(int16).ReadLong(number).ReadBool(flag).ReadString(text);
            stream.ReadStringVector(texts).ReadPoint(point).ReadRect(rect);
            stream.ReadDimension(dimension).ReadRange(range);
            std::int8_t byte = 0;
            std::string block;
            stream.ReadInt8(byte).ReadInt(number).ReadStdString(block);
            if (stream.GetPosition() == before)
                break;
        }
    });
    return 0;
}
