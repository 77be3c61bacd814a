// Check-box preferences of unit U_KORVO, kept per user and form in KORVO.PREFERENCIA_USUARIO.
#include "shell/U_KORVO.h"

#include "shell/LibraryQuery.h"
#include "shell/PreferenceText.h"

#include "platform/data/Field.h"

#include <QWidget>

KW_NS_BEGIN

void GravaPreferencias(const QString& nomeForm, const QWidget& container)
{
    auto query = libraryQuery(QStringLiteral(
        "BEGIN\n"
        "  UPDATE KORVO.PREFERENCIA_USUARIO SET PREFERENCIA = :PREFERENCIA\n"
        "   WHERE USERNAME = USER AND FORM = :FORM;\n"
        "  IF SQL%ROWCOUNT = 0 THEN\n"
        "    INSERT INTO KORVO.PREFERENCIA_USUARIO (ID_PREFERENCIA_USUARIO, USERNAME, FORM, PREFERENCIA)\n"
        "    VALUES (KORVO.SQ_PREFERENCIA_USUARIO.NEXTVAL, USER, :FORM, :PREFERENCIA);\n"
        "  END IF;\n"
        "END;"));
    query->paramByName(QStringLiteral("PREFERENCIA")).setBlob(preferenceText(checkBoxStates(container)));
    query->paramByName(QStringLiteral("FORM")).setAsString(nomeForm);
    query->execSQL();
}

void CarregaPreferencias(const QString& nomeForm, QWidget& container)
{
    auto query = libraryQuery(QStringLiteral(
        "SELECT PREFERENCIA FROM KORVO.PREFERENCIA_USUARIO WHERE USERNAME = USER AND FORM = :FORM"));
    query->paramByName(QStringLiteral("FORM")).setAsString(nomeForm);
    query->open();
    // Read in memory: the stored text never goes through a file in the shared temp directory.
    const QByteArray text = query->isEmpty() ? QByteArray() : query->field(0)->asBytes();
    applyPreferenceText(text, container);
}

KW_NS_END
