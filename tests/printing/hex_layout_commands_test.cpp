#include "printing/ui/printing_feature.h"
#include "support/fake_feature_host.h"

#include <gtest/gtest.h>
#include <QAction>

// The hex print layout is one choice for the session: C style until the user
// picks another, and only the chosen item carries the check mark.
TEST(HexPrintLayout, OneItemCheckedStartingAtCStyle) {
    cm::test::FakeFeatureHost host;
    cm::PrintingFeature printing;
    printing.install(host);
    const char* ids[] = {"Hex1", "Hex_C", "Hex_Delphi", "Decimal1", "Octal1"};
    auto checkedItems = [&] {
        host.commands().update(cm::CommandContext{.document = true});
        QStringList on;
        for (const char* id : ids)
            if (host.commands().action(cm::CommandId(id))->isChecked())
                on << QString::fromLatin1(id);
        return on;
    };
    EXPECT_EQ(checkedItems(), QStringList{"Hex_C"});
    host.commands().action(cm::CommandId("Octal1"))->trigger();
    EXPECT_EQ(checkedItems(), QStringList{"Octal1"});
    host.commands().action(cm::CommandId("Hex1"))->trigger();
    EXPECT_EQ(checkedItems(), QStringList{"Hex1"});
}
