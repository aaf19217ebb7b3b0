// vestrel-arquivo-local [porta]: the local archive server on 127.0.0.1 (port 9023 by default)
// with the demonstration logins of the head office and files of two of its patients; prints
// the settings that point the program at it.
#include "ArquivoServidorLocal.h"
#include "LoopbackTls.h"

#include "ArquivoConfiguracao.h"
#include "ArquivoCertificado.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <cstdio>
#include <exception>

namespace {

// Returns a PNG of 320 by 240 pixels: a white rectangle of 240 by 160 on blue, with a border of 40
// on each side (40 + 240 + 40 = 320 and 40 + 160 + 40 = 240).
QByteArray imagemDemo()
{
    QImage imagem(320, 240, QImage::Format_RGB32);
    imagem.fill(QColor(30, 90, 160));
    QPainter p(&imagem);
    // Plain rectangles only: drawing text would need a QGuiApplication, and main creates just a
    // QCoreApplication.
    p.fillRect(40, 40, 240, 160, Qt::white);
    // Painting is ended before the image is encoded, so nothing is still being drawn when save()
    // reads it.
    p.end();
    QByteArray png;
    // The buffer writes straight into png, which is why png can be returned without reading the
    // buffer back.
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    imagem.save(&b, "PNG");
    return png;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    ArquivoServidorLocal::Opcoes opcoes;
    opcoes.porta = quint16(ArquivoConfiguracao::PortaPadrao);
    if (argc > 1)
        opcoes.porta = quint16(QString::fromLocal8Bit(argv[1]).toUInt());
    // Declared outside the try block so that the server lives until the event loop returns.
    std::unique_ptr<ArquivoServidorLocal> servidor;
    try {
        servidor = std::make_unique<ArquivoServidorLocal>(opcoes);
    } catch (const std::exception &e) {
        // The constructor reports failure by throwing; the program then ends with code 1 before
        // any data is loaded.
        std::fprintf(stderr, "Não foi possível abrir a porta %u em 127.0.0.1 (%s).\n", unsigned(opcoes.porta), e.what());
        return 1;
    }

    // The head office's logins of the demonstration database (README), by kind.
    servidor->carregaUsuarios(R"([
        {"id":1,"senha":"e8509ebce57b831fe321d6ec2b5a1ae00fd87188","tipo":"A","clinica":1},
        {"id":1,"senha":"248d9cf8ecd6fb1e42924001ce3f1ec5e47e72e4","tipo":"M","clinica":1},
        {"id":1,"senha":"9c4bcd6f5ea02cc9db7227640890c1061bd0ac6b","tipo":"F","clinica":1},
        {"id":2,"senha":"0508811f9f39582f9f71eadd1761c0fef44d4f9b","tipo":"F","clinica":1}])");
    // Taken once, so the sample dates are offsets from the same moment.
    const QDateTime agora = QDateTime::currentDateTime();
    // Stores one sample file for clinic 1, the clinic of the logins above. The thumbnail is
    // derived from the content, so callers pass the content alone.
    const auto semeia = [&](qint64 paciente, const QString &nome, const QByteArray &conteudo, const QString &resumo,
                            qint64 usuario, const QString &tipo, const QDateTime &quando) {
        ArquivoServidorLocal::Ficheiro f;
        f.clinica = 1;
        f.paciente = paciente;
        f.nome = nome;
        f.conteudo = conteudo;
        f.miniatura = ArquivoServidorLocal::miniaturaDe(conteudo);
        f.resumo = resumo;
        f.idUsuario = usuario;
        f.tipoUsuario = tipo;
        f.enviado = quando;
        servidor->semeia(f);
    };
    // Maria Aparecida dos Santos (35001) and João Pedro Oliveira (35002).
    semeia(35001, QStringLiteral("Raio-X tórax.png"), imagemDemo(), QStringLiteral("Raio-X de tórax, PA e perfil."), 1,
           QStringLiteral("M"), agora.addDays(-3));
    // User 1 is not the user 1 of the X-ray: an id identifies a login only together with its kind,
    // here "F" and there "M".
    semeia(35001, QStringLiteral("Pedido de exames.txt"), "Hemograma completo\r\nGlicemia de jejum\r\n",
           QStringLiteral("Pedido de exames de rotina."), 1, QStringLiteral("F"), agora);
    semeia(35002, QStringLiteral("Laudo São José's.txt"), "Laudo de exemplo.\r\n", QString(), 2, QStringLiteral("F"),
           agora.addDays(-1));

    // The subject and issuer printed below are read from this certificate instead of being typed
    // in, so they follow the fixture if it is replaced.
    const QSslCertificate folha(LoopbackTls::fixture(QStringLiteral("server.pem")));
    out << "Servidor de arquivamento local em " << servidor->url().toString() << " (Ctrl+C para parar)\n\n"
        << "Em VestrelCONF.INI:\n[" << ArquivoConfiguracao::Secao << "]\n"
        << ArquivoConfiguracao::Servidor << "=" << servidor->url().toString() << "\n"
        << ArquivoConfiguracao::CertificadoCA << "=" << LoopbackTls::authorityFile() << "\n\n"
        << "Em client_config.ini, na pasta do programa:\n[Security]\n"
        << "ExpectedCertSubject=" << ArquivoCertificado::assuntoComoTexto(folha) << "\n"
        << "ExpectedCertIssuer=" << ArquivoCertificado::emissorComoTexto(folha) << "\n\n"
        << "Logins da matriz: administrador 1 (Admin2026), médico CRM123456 (Medico2026), "
           "funcionários 1 (Func2026) e 2 (Recep2026).\n";
    // QTextStream buffers its output and exec() does not return while the server runs, so without
    // the flush the settings might not appear.
    out.flush();
    return app.exec();
}
