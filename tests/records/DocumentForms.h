#pragma once
// Shared steps of the document forms' tests: opening a form as the agenda does (its globals,
// then the registry's factory), reading the preview's PDF, and the rows that reached the tables.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <memory>

#include "FormRegistrations.h"
#include "FormRegistry.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"

namespace DocumentForms {

// The registry's form, made by its factory and shown offscreen.
inline std::unique_ptr<QWidget> open(const QString &name)
{
    static const bool registered = [] {
        registerForms();
        return true;
    }();
    Q_UNUSED(registered)
    const FormRegistry::Factory *factory = FormRegistry::find(name);
    EXPECT_NE(factory, nullptr) << name.toStdString();
    if (!factory)
        return nullptr;
    if (factory->before)
        factory->before();
    std::unique_ptr<QWidget> form(factory->create());
    if (factory->after)
        factory->after(form.get());
    form->show();
    QApplication::processEvents();
    return form;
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

} // namespace DocumentForms
