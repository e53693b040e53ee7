/*
 * Maps picture indexes to file names and connects the factory singleton to the graphics layer,
 * which then gets its stock images through whatever instance is current.
 */
#include "OMImageFactory.h"

#include "OMGraphicsImp.h"
#include "OMImageFactoryImp.h"

#include <QImage>

namespace {

// The order is the index: a colour's rollover picture lies kFlagColorCount entries further on, so
// Red is 1 and its rollover 9.
constexpr const char* kScriptNoteFlagImageNames[OMImageFactory::kImageCount] = {
    "ScriptNote_flags_None.png",
    "ScriptNote_flags_Red.png",
    "ScriptNote_flags_Blue.png",
    "ScriptNote_flags_Green.png",
    "ScriptNote_flags_Orange.png",
    "ScriptNote_flags_Purple.png",
    "ScriptNote_flags_Yellow.png",
    "ScriptNote_flags_Grey.png",
    "ScriptNote_flags_None_Rollover.png",
    "ScriptNote_flags_Red_Rollover.png",
    "ScriptNote_flags_Blue_Rollover.png",
    "ScriptNote_flags_Green_Rollover.png",
    "ScriptNote_flags_Orange_Rollover.png",
    "ScriptNote_flags_Purple_Rollover.png",
    "ScriptNote_flags_Yellow_Rollover.png",
    "ScriptNote_flags_Grey_Rollover.png",
};

} // namespace

OMImageFactory::~OMImageFactory() = default;

QImage OMImageFactory::GetImage(int /*index*/) const
{
    return QImage();
}

const char* OMImageFactory::GetImageName(int index)
{
    if (index < 0 || index >= kImageCount)
        return "";
    return kScriptNoteFlagImageNames[index];
}

void OMImageFactory::Install()
{
    SetInstance(new OMImageFactoryImp);
    OMGraphicsImp::SetStockImageSource([](int index) {
        // Looked up on each call, so the source keeps no pointer to a factory that has since been
        // deleted.
        const OMImageFactory* factory = Instance();
        return factory ? factory->GetImage(index) : QImage();
    });
}

void OMImageFactory::Remove()
{
    // The source goes first, so the graphics layer stops asking before the instance is deleted.
    OMGraphicsImp::SetStockImageSource(nullptr);
    DeleteInstance();
}
