/*
 * Exercises the two macro dialogs and the settings they edit. commandList turns key bindings into
 * the command names shown in EditMacroForm, and its move button inserts the selected name into the
 * memo text. MacroLoadSaveForm starts from a MacroSettings and returns an edited copy through
 * settings(). MacroSettings reads and writes itself through an IniFile under fixed section and key
 * names.
 */
#include "macros/ui/edit_macro_form.h"
#include "macros/ui/macro_load_save_form.h"
#include "platform/editor/key_bindings.h"
#include "platform/storage/ini_file.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBlock>

using namespace cm;

TEST(EditMacroForm, ListsBoundCommandsAndInsertsBeforeTheCaretLine) {
    KeyBindings bindings;
    bindings.add(2, Qt::Key_Right);
    bindings.add(2, Qt::Key_F2);
    bindings.add(1500, Qt::Key_F3);
    // Command 2 is bound twice and is listed twice, so duplicates are kept. The list opens with
    // ecChar although no binding adds it. Command 1500 has no identifier, so it is listed as its
    // number.
    const QStringList commands = EditMacroForm::commandList(bindings);
    EXPECT_EQ(commands, (QStringList{"ecChar", "ecRight", "ecRight", "1500"}));

    EditMacroForm form(QStringLiteral("macro m\r\nbegin\r\n  ecLeft\r\nend"), commands);
    EXPECT_EQ(form.Commands->count(), 4);
    form.Commands->setCurrentRow(form.Commands->count() - 1);
    const QString selected = form.Commands->currentItem()->text();
    QTextCursor cursor = form.Memo->textCursor();
    // Block 2 is the "  ecLeft" line, and offset 3 puts the caret inside it. The selected name
    // still lands at the start of that line, indented by two spaces, ahead of ecLeft.
    cursor.setPosition(form.Memo->document()->findBlockByNumber(2).position() + 3);
    form.Memo->setTextCursor(cursor);
    form.btnMove->click();
    EXPECT_EQ(form.text(), QStringLiteral("macro m\r\nbegin\r\n  ") + selected + QStringLiteral("\r\n  ecLeft\r\nend"));
}

TEST(MacroLoadSaveForm, StartsFromAndReturnsTheFourValues) {
    MacroSettings s;
    s.loadFile = QStringLiteral("/m/load.clm");
    s.saveRuns = 7;
    s.warn = false;
    MacroLoadSaveForm form(s);
    EXPECT_EQ(form.On_Load->text(), s.loadFile);
    EXPECT_EQ(form.On_Save_Run->value(), 7);
    EXPECT_EQ(form.On_Load_Run->maximum(), 2147483647);
    form.On_Save->setText(QStringLiteral("/m/save.clm"));
    form.On_Load_Run->setValue(3);
    const MacroSettings out = form.settings();
    EXPECT_EQ(out.saveFile, QStringLiteral("/m/save.clm"));
    EXPECT_EQ(out.loadRuns, 3);
    EXPECT_FALSE(out.warn);
}

TEST(MacroSettings, DefaultsAndRoundTrip) {
    MacroSettings s;
    s.read(IniFile::fromText(""));
    EXPECT_TRUE(s.loadFile.isEmpty());
    EXPECT_EQ(s.loadRuns, 1);
    EXPECT_TRUE(s.askForName);
    EXPECT_TRUE(s.warn);
    s.saveFile = QStringLiteral("/x/s.clm");
    s.saveRuns = 4;
    s.askForName = false;
    IniFile ini;
    s.write(ini);
    EXPECT_EQ(ini.readString(QStringLiteral("Macros"), QStringLiteral("Macro_SaveFile")), s.saveFile);
    // askForName is stored in a different section from the file names, so write has to touch both.
    // The default of true passed here is what proves that false was written.
    EXPECT_FALSE(ini.readBool(QStringLiteral("Edit_Template"), QStringLiteral("MAskForName_Checked"), true));
    MacroSettings back;
    back.read(ini);
    EXPECT_EQ(back.saveRuns, 4);
    EXPECT_FALSE(back.askForName);
}
