#pragma once
// Fixture of the cloud-drive client's tests: a local Drive double over TLS, the client pointed
// at it ([Drive] HostAPI), trusting the test authority, with a token source that asks the double
// for a fresh token and counts its calls.
#include "DriveArquivamento.h"
#include "DriveCliente.h"
#include "DriveLocal.h"
#include "LocalSettings.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>

class DriveTeste : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LocalSettings::setValue(QStringLiteral("Drive"), QStringLiteral("HostAPI"), local.base());
        cliente = std::make_unique<TGoogleDrive>();
        cliente->setExtraCaCertificates({LoopbackTls::authority()});
        cliente->setTokenSource([this](TGoogleDrive &c) {
            ++tokens;
            c.setAccessToken(local.issueToken());
        });
    }
    void TearDown() override { LocalSettings::remove(QStringLiteral("Drive"), QStringLiteral("HostAPI")); }

    static DriveLocal::Item arquivo(const QString &id, const QString &nome, const QString &pai,
                                    const QByteArray &conteudo = "conteúdo")
    {
        DriveLocal::Item it;
        it.id = id;
        it.name = nome;
        it.mimeType = QStringLiteral("application/pdf");
        it.parents = {pai};
        it.content = conteudo;
        it.modifiedTime = QStringLiteral("2024-03-05T12:00:00.000Z");
        return it;
    }
    static DriveLocal::Item pasta(const QString &id, const QString &nome, const QString &pai)
    {
        DriveLocal::Item it = arquivo(id, nome, pai, {});
        it.mimeType = TGoogleDrive::kFolderMime;
        return it;
    }
    // The routes of the requests the double received, in order.
    QStringList rotas() const
    {
        QStringList out;
        for (const auto &r : local.received())
            out << r.route;
        return out;
    }

    // The clinic's stored credentials, enciphered as the program keeps them.
    static void credenciais(qint64 cliId, const QString &id, const QString &segredo, const QString &tipo)
    {
        TestDatabase::execAsRoot(QStringLiteral("UPDATE vestrel35_administradores.cad_clientes SET CliCh = %1, "
                                                "CliSec = %2, CliTipo = %3 WHERE Cli_ID = %4")
                                     .arg(TestDatabase::literal(DriveArquivamento::cifra(id)),
                                          TestDatabase::literal(DriveArquivamento::cifra(segredo)),
                                          TestDatabase::literal(tipo), QString::number(cliId)));
    }

    DriveLocal local;
    std::unique_ptr<TGoogleDrive> cliente;
    int tokens = 0;
};
