#pragma once
// What the login tests share: a window that records what the login does to it, the clinic
// chooser answered by a click on a row, and a server clock for the hours window.
#include <QFile>
#include <QHeaderView>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

#include "FormDriver.h"
#include "Login.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "frmSelecioneClinica.h"

class RecordingWindow : public LoginWindow
{
public:
    QString lbIpExterno = QStringLiteral("203.0.113.45 via proxy");
    // what the login did
    int lbInfoResets = 0;
    QStringList focus;        // "editlogin", "editSenha"
    int lbBeta = -1;          // -1 untouched, 0 hidden, 1 shown
    QString lbControleVersao; // what was appended
    QString lbMatriz;
    int lbMatrizVisible = -1;
    bool logo = false;
    bool loggedIn = false;
    QString lbClinica, lbNomeUsuario;
    MenuDireitos::Grant rights;
    int noticeBoardStarts = 0;
    QList<std::pair<QString, QString>> downloads;
    QList<std::pair<QString, qint64>> charts;
    int tabsClosed = 0;
    int loggedOutShown = 0;
    bool formOpen = false; // what VerificaFormsAbertos answers

    QString lbIpExternoText() const override { return lbIpExterno; }
    void resetLbInfo() override { ++lbInfoResets; }
    void focusEditLogin() override { focus << QStringLiteral("editlogin"); }
    void focusEditSenha() override { focus << QStringLiteral("editSenha"); }
    void setLbBetaVisible(bool v) override { lbBeta = v ? 1 : 0; }
    void appendLbControleVersao(const QString &t) override { lbControleVersao += t; }
    void setLbMatriz(const QString &t, int v) override
    {
        lbMatriz = t;
        if (v >= 0)
            lbMatrizVisible = v;
    }
    void setLbMatrizVisible(bool v) override { lbMatrizVisible = v ? 1 : 0; }
    void setDbImageLogoVisible(bool v) override { logo = v; }
    void showSession(const QString &c, const QString &n) override
    {
        loggedIn = true;
        lbClinica = c;
        lbNomeUsuario = n;
    }
    void applyMenuRights(const MenuDireitos::Grant &g) override { rights = g; }
    void startNoticeBoard() override { ++noticeBoardStarts; }
    void startInstallerDownload(const QString &v, const QString &u) override { downloads.append({v, u}); }
    void CarregaDadosGraficos(const QString &t, qint64 id) override { charts.append({t, id}); }
    void FechaAbas() override { ++tabsClosed; }
    bool VerificaFormsAbertos() const override { return formOpen; }
    void showLoggedOut() override
    {
        ++loggedOutShown;
        loggedIn = false;
        logo = false;
    }
};

// Answers the clinic chooser by clicking the name of row `row`; `seen` receives the names listed.
inline ScriptedDialogs::Script &pickClinic(ScriptedDialogs &dialogs, int row, QStringList *seen = nullptr)
{
    return dialogs.onModal(QStringLiteral("TSelecioneClinica"), [row, seen](QWidget *w) {
        auto *grid = w->findChild<QTableWidget *>(QStringLiteral("gridClinicas"));
        if (!grid) {
            ADD_FAILURE() << "the chooser has no list";
            static_cast<QDialog *>(w)->reject();
            return;
        }
        if (seen)
            for (int i = 0; i < grid->rowCount(); ++i)
                *seen << grid->item(i, 1)->text();
        FormDriver::pickRow(grid, row, 1);
    });
}

// Runs statements with the program's own account (the routines belong to it).
inline void execAsProgram(const QString &sql)
{
    QSqlQuery q(TestDatabase::connection(QStringLiteral("login-tests")));
    if (!q.exec(sql))
        throw std::runtime_error(q.lastError().text().toStdString());
}

// The server's time of day as sp_retornadatahoraservidor answers it, while this lives.
class ServerClock
{
public:
    explicit ServerClock(const QString &time) { set(time); }
    ~ServerClock()
    {
        // The routine as db/routines has it, without the client's delimiter lines.
        QFile file(TestDatabase::dbSourceDir() + QStringLiteral("/routines/sp_retornadatahoraservidor.sql"));
        if (!file.open(QIODevice::ReadOnly))
            return;
        QStringList lines;
        for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
            if (!line.startsWith(QLatin1String("DELIMITER")) && !line.startsWith(QLatin1String("--")))
                lines << line;
        try {
            execAsProgram(lines.join(QLatin1Char('\n')).replace(QLatin1String("$$"), QString()));
        } catch (const std::exception &e) {
            ADD_FAILURE() << "restoring the server clock: " << e.what();
        }
    }
    void set(const QString &time)
    {
        execAsProgram(
            QStringLiteral("CREATE OR REPLACE PROCEDURE vestrel35_clientes.sp_retornadatahoraservidor() "
                           "READS SQL DATA SELECT CAST('%1' AS TIME) AS HoraServidor, NOW() AS DataHoraServidor")
                .arg(time));
    }
};
