#pragma once
// The archive tests' scene: a local archive server with users of two clinics, and clients
// that trust its test authority and expect its certificate's names.
#include "ArquivoServidorLocal.h"
#include "LoopbackTls.h"

#include "archive/ArquivoRestCliente.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <memory>

namespace ArquivoCenario {

inline QString digest(const QString &senha)
{
    return QString::fromLatin1(QCryptographicHash::hash(senha.toUtf8(), QCryptographicHash::Sha1).toHex());
}

// Clinic 1: employees 7 and 8, administrator 9, doctor 3,000,000,000; clinic 2: employee 20.
inline QByteArray usuarios()
{
    return QStringLiteral(R"([{"id":7,"senha":"%1","tipo":"F","clinica":1},
                              {"id":8,"senha":"%1","tipo":"F","clinica":1},
                              {"id":9,"senha":"%1","tipo":"A","clinica":1},
                              {"id":3000000000,"senha":"%1","tipo":"M","clinica":1},
                              {"id":20,"senha":"%1","tipo":"F","clinica":2}])")
        .arg(digest(QStringLiteral("segredo")))
        .toUtf8();
}

inline ArquivoServidorLocal::Opcoes servidorCom(LoopbackTls::Certificate certificado)
{
    ArquivoServidorLocal::Opcoes o;
    o.certificado = certificado;
    return o;
}

// A client's options towards `servidor`; the certificate check's boxes land in `avisos`.
inline ArquivoRestCliente::Opcoes opcoes(const ArquivoServidorLocal &servidor, QStringList *avisos = nullptr)
{
    ArquivoRestCliente::Opcoes o;
    o.servidor = servidor.url();
    o.autoridades = {LoopbackTls::authority()};
    o.esperados = {QStringLiteral("CN=localhost"), QStringLiteral("CN=Vestrel Test CA")};
    o.conectarMs = 5000;
    o.lerMs = 5000;
    if (avisos)
        o.aviso = [avisos](const UserNotice &n) { avisos->append(n.text); };
    return o;
}

// A client logged in as `usuario` (kind `tipo`).
inline std::unique_ptr<ArquivoRestCliente> logado(const ArquivoServidorLocal &servidor, qint64 usuario = 7,
                                                  const QString &tipo = QStringLiteral("F"))
{
    auto c = std::make_unique<ArquivoRestCliente>(opcoes(servidor));
    const ArquivoResposta r = c->login(usuario, digest(QStringLiteral("segredo")), tipo);
    const QJsonDocument doc = QJsonDocument::fromJson(r.corpo);
    c->setToken(doc.object().value(QStringLiteral("result")).toArray().first().toObject().value(QStringLiteral("token")).toString());
    return c;
}

} // namespace ArquivoCenario
