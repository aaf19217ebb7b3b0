#pragma once
// Shared steps of the document forms' tests: opening a form as the agenda does (its globals,
// then the registry's factory), reading the preview's PDF, and the rows that reached the tables.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <memory>

#include "DatasetSql.h"
#include "DmClinicaDados.h"
#include "FormRegistrations.h"
#include "FormRegistry.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"

namespace DocumentForms {

// The appointment the tests work on (a fixture, not a demo row): today, present, Maria
// Aparecida dos Santos (35001) with Dr. José Araújo (Med_ID 1), operator "Saúde Vida" (30001),
// specialty 225125, head office. Put it back after every reset of consulta.
inline constexpr qint64 kConsulta = 51001;
inline void addAppointment()
{
    TestDatabase::execAsRoot(
        "REPLACE INTO vestrel35_clientes.consulta (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, "
        "Con_Status, Pac_Codigo, Con_Tipo, Op_ID, Con_PriVez, Con_Origem, Cbo_Codigo, Con_Cirurgia, Con_Encaixe) "
        "VALUES (1, 51001, CURDATE(), '07:10', TIMESTAMP(CURDATE(), '07:10'), 1, 'P', 35001, 'N', 30001, 'N', 'C', "
        "'225125', 'N', 'X')");
}

// The menu's forms registered once per test program.
inline void registerOnce()
{
    static const bool registered = [] {
        registerForms();
        return true;
    }();
    Q_UNUSED(registered)
}

// Runs a factory (before, create, after) and shows its form offscreen.
inline std::unique_ptr<QWidget> openWith(const FormRegistry::Factory &factory)
{
    if (factory.before)
        factory.before();
    std::unique_ptr<QWidget> form(factory.create());
    if (factory.after)
        factory.after(form.get());
    form->show();
    QApplication::processEvents();
    return form;
}

// The registry's form, made by its factory and shown offscreen.
inline std::unique_ptr<QWidget> open(const QString &name)
{
    registerOnce();
    const FormRegistry::Factory *factory = FormRegistry::find(name);
    EXPECT_NE(factory, nullptr) << name.toStdString();
    return factory ? openWith(*factory) : nullptr;
}

// A window opened with its struct, made by its factory and shown offscreen.
template <class A>
std::unique_ptr<QWidget> open(const Aberturas::Janela<A> &janela, const std::type_identity_t<A> &abertura)
{
    registerOnce();
    const std::optional<FormRegistry::Factory> factory = FormRegistry::vincula(janela, abertura);
    EXPECT_TRUE(factory.has_value()) << janela.nome.toStdString();
    return factory ? openWith(*factory) : nullptr;
}

// Scripts the next preview to export its PDF into `dir` and close; returns the file's path.
inline QString exportNextPreview(ScriptedDialogs &dialogs, const QTemporaryDir &dir, const QString &name)
{
    const QString pdf = dir.filePath(name);
    dialogs.answerSaveFile(pdf, QStringLiteral("Exportar PDF"));
    dialogs.onModal(QStringLiteral("ReportPreview"), [](QWidget *w) {
        w->findChild<QAction *>(QStringLiteral("actExportarPdf"))->trigger();
        w->findChild<QAction *>(QStringLiteral("actFechar"))->trigger();
    });
    return pdf + QStringLiteral(".pdf");
}

inline QVariant scalar(const QString &sql)
{
    QSqlQuery q(TestDatabase::connection());
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
    return q.next() ? q.value(0) : QVariant();
}

// Leaves the head office's shared doctor list on another doctor, as another form would (the
// ungrouped doctors and groups; the agenda's loader, also run by the model registry, may have
// left a doctor's login values in it).
inline bool moveSharedDoctorListTo(qint64 medId)
{
    DmClinica->dsMedicos->close();
    DatasetSql::restoreDefinition(*DmClinica->dsMedicos);
    DmClinica->dsMedicos->clearParams();
    DmClinica->dsMedicos->setParam(QStringLiteral("pCliID"), TestSession::Matriz);
    DmClinica->dsMedicos->open();
    return DmClinica->dsMedicos->locate(QStringLiteral("Med_ID"), medId);
}

} // namespace DocumentForms
