// The lot message itself: envelope, header, leaves in document order, the trailer hash, the
// file's bytes and name, the problems that keep a file from being made, and the files' validity
// against the official schemas of every version.
#include "ConsultaFixture.h"
#include "TissArquivo.h"
#include "TissMensagem.h"
#include "TissValidador.h"
#include "platform/AppError.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <utility>

#include <gtest/gtest.h>

namespace TissMensagemCasos {

namespace {

// The code must be 1 to 9: the optional is dereferenced unchecked, and other codes give an empty
// one.
TissVersaoLote versao(int codigo)
{
    return *TissVersaoLote::doCodigo(codigo);
}

// A fixed moment, because it is written into the header: with the clock's time the exact values
// expected below would change from run to run.
const QDateTime kMomento(QDate(2024, 5, 10), QTime(14, 30, 5));

// Takes a message through its whole life: header, guide, the writer's own checks, then finaliza,
// which closes it with the transaction number 1234. Code 9, the default, is version 4.01.00. The
// check is an EXPECT because a function that returns a value cannot use ASSERT; if there were
// problems, finaliza would throw next.
TissMensagem::Arquivo exemplo(const ConsultaGuia &guia, int codigo = 9)
{
    TissMensagem msg(versao(codigo), cabecalhoExemplo());
    escreveConsulta(msg, guia);
    EXPECT_TRUE(msg.problemas().isEmpty()) << TissProblema::mensagem(msg.problemas()).toStdString();
    return msg.finaliza(1234, kMomento);
}

// The file is flushed and closed when f goes out of scope, so the caller can read it by the
// returned path. That path lasts only as long as the caller's temporary folder.
QString grava(const QTemporaryDir &dir, const TissMensagem::Arquivo &a)
{
    const QString caminho = dir.filePath(a.nome);
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(a.bytes);
    return caminho;
}

} // namespace

TEST(TissMensagemTest, WorkedExampleHashNameAndBytes)
{
    const TissMensagem::Arquivo a = exemplo(ConsultaGuia());
    // The hash is pinned to a literal, so a change in the fixture's values, or in what the hash
    // takes in, shows here first.
    EXPECT_EQ(a.hash, QStringLiteral("0120a3a14ecbd27a411fb18c2b8ca077"));
    // The name is the transaction number padded with zeros to 20 digits, an underscore and the
    // hash.
    EXPECT_EQ(a.nome, QStringLiteral("00000000000000001234_0120a3a14ecbd27a411fb18c2b8ca077.xml"));
    EXPECT_TRUE(a.bytes.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<ans:mensagemTISS "));
    EXPECT_TRUE(a.bytes.contains("xmlns:ans=\"http://www.ans.gov.br/padroes/tiss/schemas\" "
                                 "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                 "xsi:schemaLocation=\"http://www.ans.gov.br/padroes/tiss/schemas "
                                 "http://www.ans.gov.br/padroes/tiss/schemas/tissV4_01_00.xsd\""));
    EXPECT_TRUE(a.bytes.contains("<ans:sequencialTransacao>1234</ans:sequencialTransacao>"));
    EXPECT_TRUE(a.bytes.contains("<ans:horaRegistroTransacao>14:30:05</ans:horaRegistroTransacao>"));
    EXPECT_TRUE(a.bytes.contains("<ans:hash>0120a3a14ecbd27a411fb18c2b8ca077</ans:hash>"));
    EXPECT_FALSE(a.bytes.contains("nomeBeneficiario")); // 3.x only
    EXPECT_FALSE(a.bytes.contains("standalone"));

    ConsultaGuia joao;
    joao.nomeProf = QStringLiteral("JOÃO & CIA");
    const TissMensagem::Arquivo j = exemplo(joao);
    EXPECT_EQ(j.hash, QStringLiteral("40d88d8f0244f55b6a8f02852c24699d"));
    // Ã is the single byte C3 in ISO-8859-1, where UTF-8 would take two, and the ampersand is
    // escaped.
    EXPECT_TRUE(j.bytes.contains("<ans:nomeProfissional>JO\xC3O &amp; CIA</ans:nomeProfissional>"));

    QTemporaryDir dir;
    const QString caminho = grava(dir, a);
    EXPECT_EQ(TissArquivo::errosValidacao(caminho, QStringLiteral("4.01.00")), QString());
    // The hash is worked out again from the file on disk, so it must match what a reader finds
    // there and not just what the writer held in memory.
    EXPECT_EQ(TissArquivo::hashRecalculado(caminho), a.hash);
}

TEST(TissMensagemTest, AwkwardValuesAreWrittenAndHashedAsReduced)
{
    ConsultaGuia g;
    // Mixes characters that have a plain substitute, ones that compose, ones with none, and
    // markup, so that reduction and escaping both act on a single value.
    g.nomeProf = QStringLiteral("Zoë “Ná” – <b>\u0007😀 a\u0303 ő…€");
    g.observacao = QStringLiteral("linha 1\r\nlinha 2 & 'fim'");
    g.numGuiaOperadora = QStringLiteral("OP&<1>");
    const TissMensagem::Arquivo a = exemplo(g);
    QTemporaryDir dir;
    const QString caminho = grava(dir, a);
    // The hash has to be taken over the reduced text. Taken over the values as typed, it could
    // never be matched by a reader, who has only the reduced ones.
    EXPECT_EQ(TissArquivo::hashRecalculado(caminho), a.hash);
    EXPECT_EQ(TissArquivo::hashGravado(caminho), a.hash);
    EXPECT_TRUE(a.nome.contains(a.hash));
    // The curly quotes and the dash became plain ones, the BEL and the emoji one question mark
    // each, a with U+0303 the byte E3, and "ő…€" the text "o...?". The angle brackets survive the
    // reduction and are escaped only on writing.
    EXPECT_TRUE(a.bytes.contains("Zo\xEB \"N\xE1\" - &lt;b&gt;?? \xE3 o...?"));
    EXPECT_TRUE(a.bytes.contains("OP&amp;&lt;1&gt;"));
    // An XML parser turns a raw \r\n into \n when it reads, so a carriage return left in the file
    // would not come back as it was written.
    EXPECT_FALSE(a.bytes.contains('\r'));
    EXPECT_EQ(TissArquivo::errosValidacao(caminho, QStringLiteral("4.01.00")), QString());
}

TEST(TissMensagemTest, EveryVersionValidatesAgainstItsSchema)
{
    const QString esquemas = TissArquivo::pastaEsquemas();
    QTemporaryDir dir;
    for (int codigo = 1; codigo <= 9; ++codigo) {
        const TissVersaoLote v = versao(codigo);
        SCOPED_TRACE(v.texto.toStdString());
        ConsultaGuia g;
        // A CNPJ typed with punctuation in the code field must move to the cnpjContratado element
        // as bare digits, in each version.
        g.codigoOperadora = QStringLiteral("11.222.333/0001-81");
        // Set for all nine versions, so whatever the writer does with it has to satisfy each
        // schema.
        g.coberturaEspecial = QStringLiteral("01");
        const TissMensagem::Arquivo a = exemplo(g, codigo);
        // The two elements are mirror images: nomeBeneficiario appears only before family 4 and
        // regimeAtendimento only in it. Comparing with familia4() checks presence and absence at
        // once.
        EXPECT_EQ(a.bytes.contains("nomeBeneficiario"), !v.familia4());
        EXPECT_EQ(a.bytes.contains("regimeAtendimento"), v.familia4());
        EXPECT_TRUE(a.bytes.contains("<ans:cnpjContratado>11222333000181</ans:cnpjContratado>"));
        EXPECT_TRUE(a.bytes.contains(v.arquivoEsquema().toLatin1()));
        EXPECT_EQ(TissArquivo::errosValidacao(grava(dir, a), v.texto), QString());
        // The same bytes go through the validator directly, with the schema folder given. Here no
        // value means valid, while errosValidacao says it with an empty string.
        EXPECT_EQ(TissValidador::valida(a.bytes, v, esquemas), std::nullopt);
    }
}

TEST(TissMensagemTest, ProviderIdentification)
{
    using Tipo = TissFormato::Identidade::Tipo;
    // The operator's code wins over the CNPJ when both are filled in, and is trimmed.
    const auto codigo = TissMensagem::identidadeNovoLote(QStringLiteral(" 999 "), QStringLiteral("11222333000181"));
    ASSERT_TRUE(codigo);
    EXPECT_EQ(codigo->tipo, Tipo::Codigo);
    EXPECT_EQ(codigo->valor, QStringLiteral("999"));
    // Without a code the document number is used, typed by its check digits and stripped of
    // punctuation.
    const auto cnpj = TissMensagem::identidadeNovoLote(QString(), QStringLiteral("11.222.333/0001-81"));
    ASSERT_TRUE(cnpj);
    EXPECT_EQ(cnpj->tipo, Tipo::Cnpj);
    EXPECT_EQ(cnpj->valor, QStringLiteral("11222333000181"));
    // A code of blanks counts as none.
    const auto cpf = TissMensagem::identidadeNovoLote(QStringLiteral("  "), QStringLiteral("52998224725"));
    ASSERT_TRUE(cpf);
    EXPECT_EQ(cpf->tipo, Tipo::Cpf);
    // Eleven digits whose check digits are wrong (123456789 calls for 09, not 01) give no identity
    // at all. They are not passed off as an operator's code, as identidade alone would do.
    EXPECT_FALSE(TissMensagem::identidadeNovoLote(QString(), QStringLiteral("12345678901")));

    TissMensagem::Cabecalho c = cabecalhoExemplo();
    c.prestador = cnpj;
    TissMensagem msg(versao(9), c);
    escreveConsulta(msg, ConsultaGuia());
    const TissMensagem::Arquivo a = msg.finaliza(1, kMomento);
    // The CNPJ element comes directly inside the identification, so the type of the identity
    // chooses the element that is written.
    EXPECT_TRUE(a.bytes.contains("<ans:identificacaoPrestador>\n        <ans:CNPJ>11222333000181</ans:CNPJ>"));
}

TEST(TissMensagemTest, ProblemsKeepTheFileFromBeingMade)
{
    // One way of spoiling a good message, and the single line it must give. A null function leaves
    // the header or the guide as the fixture has it, and guias is how many times that guide is
    // written.
    struct Caso
    {
        const char *nome;
        std::function<void(TissMensagem::Cabecalho &)> cabecalho;
        int guias;
        std::function<void(ConsultaGuia &)> guia;
        QString linha;
    };
    // Problems of the operator's registration or the provider stand alone, those of the lot begin
    // with its number, and those of a guide with its number and patient.
    const Caso casos[] = {
        {"no identity", [](TissMensagem::Cabecalho &c) { c.prestador.reset(); }, 1, nullptr,
         TissMensagem::mensagemSemIdentidade()},
        {"empty ANS", [](TissMensagem::Cabecalho &c) { c.registroANS.clear(); }, 1, nullptr,
         QStringLiteral("O registro ANS da operadora deve ter seis dígitos (informado: \"\").")},
        {"seven-digit ANS", [](TissMensagem::Cabecalho &c) { c.registroANS = QStringLiteral("1234567"); }, 1, nullptr,
         QStringLiteral("O registro ANS da operadora deve ter seis dígitos (informado: \"1234567\").")},
        {"no guide", nullptr, 0, nullptr, QStringLiteral("Lote 77: O lote não tem nenhuma guia.")},
        {"101 guides", nullptr, 101, nullptr, QStringLiteral("Lote 77: O lote tem 101 guias; um arquivo leva no máximo 100.")},
        {"missing card", nullptr, 1,
         [](ConsultaGuia &g) {
             // The guide gets its own number and a padded name to show that the line uses the
             // trimmed name. A card number of blanks counts as missing.
             g.numGuiaPrestador = QStringLiteral("123");
             g.nomePaciente = QStringLiteral(" ANA SOUZA ");
             g.numCarteira = QStringLiteral("  ");
         },
         QStringLiteral("Guia 123 - ANA SOUZA: Número da carteira não informado.")},
        {"unreadable date", nullptr, 1, [](ConsultaGuia &g) { g.dataAtendimento = QStringLiteral("31/02/2024"); },
         QStringLiteral("Guia G0001 - MARIA SILVA: Data do atendimento não informado.")},
        {"unknown state", nullptr, 1, [](ConsultaGuia &g) { g.ufProf = QStringLiteral("XX"); },
         QStringLiteral("Guia G0001 - MARIA SILVA: UF do conselho não informado.")},
    };
    // A value that cannot be formatted is reported as if it were missing: 31/02/2024 and the state
    // XX both reduce to an empty string, which the writer then finds where a value is required.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TissMensagem::Cabecalho cab = cabecalhoExemplo();
        if (c.cabecalho)
            c.cabecalho(cab);
        TissMensagem msg(versao(9), cab);
        ConsultaGuia g;
        if (c.guia)
            c.guia(g);
        // The 101 guides are identical, and the count is still the one problem: a repeated guide
        // number is not reported here.
        for (int i = 0; i < c.guias; ++i)
            escreveConsulta(msg, g);
        const QList<TissProblema> p = msg.problemas();
        // Exactly one, so a fault must not drag others along. It is fatal because first() needs a
        // list that is not empty.
        ASSERT_EQ(p.size(), 1);
        EXPECT_EQ(p.first().linha(), c.linha);
        EXPECT_EQ(TissProblema::mensagem(p),
                  QStringLiteral("O arquivo XML não foi gerado. Corrija os dados abaixo e gere novamente:\n") + c.linha);
        // finaliza refuses by throwing, so a caller that skips problemas() still gets no file.
        EXPECT_THROW(msg.finaliza(1, kMomento), AppError);
    }
}

// The validator refuses, naming the element, what the writer's checks would not let through:
// each case changes the bytes of a valid file of 100 guides.
TEST(TissValidadorTest, RefusesInvalidBytesNamingTheElement)
{
    const TissVersaoLote v = versao(9);
    TissMensagem msg(v, cabecalhoExemplo());
    // The lot is filled to the limit so that a single guide more, inserted below, breaks the
    // schema's maximum.
    for (int i = 0; i < TissMensagem::kMaxGuias; ++i)
        escreveConsulta(msg, ConsultaGuia());
    const QByteArray valido = msg.finaliza(1, kMomento).bytes;
    const QString esquemas = TissArquivo::pastaEsquemas();
    ASSERT_EQ(TissValidador::valida(valido, v, esquemas), std::nullopt);

    // Both searches find the first match, so the slice is the first guide whole, from its opening
    // tag to the end of its closing tag.
    const qsizetype inicio = valido.indexOf("<ans:guiaConsulta>");
    const qsizetype fim = valido.indexOf("</ans:guiaConsulta>") + qsizetype(strlen("</ans:guiaConsulta>"));
    const QByteArray umaGuia = valido.mid(inicio, fim - inicio);
    // replace and insert change the array in place, so each case works on a copy. replace changes
    // every match, so the bad date can spoil many guides at once. The trailer's hash is left as it
    // was, since these cases look for the schema's refusal.
    const std::tuple<const char *, QByteArray, const char *> casos[] = {
        {"wrong version", QByteArray(valido).replace("<ans:Padrao>4.01.00<", "<ans:Padrao>3.03.01<"), "Padrao"},
        {"101 guides", QByteArray(valido).insert(inicio, umaGuia), "guiaConsulta"},
        {"bad date", QByteArray(valido).replace("2024-05-02", "02/05/2024"), "dataAtendimento"},
    };
    for (const auto &[nome, bytes, elemento] : casos) {
        SCOPED_TRACE(nome);
        const auto erro = TissValidador::valida(bytes, v, esquemas);
        ASSERT_TRUE(erro);
        EXPECT_TRUE(erro->startsWith(QStringLiteral("O arquivo XML não passou na validação do esquema TISS 4.01.00:\n"
                                                    "Linha ")))
            << erro->toStdString();
        EXPECT_TRUE(erro->contains(QLatin1String(elemento))) << erro->toStdString();
        // Ten line breaks mean the heading and at most ten lines below it, however many elements
        // are refused.
        EXPECT_LE(erro->count(QLatin1Char('\n')), 10);
    }

    // a schemas folder without the version, and a broken schema: the message names the file
    QTemporaryDir dir;
    // Were the file found valid, value_or would give an empty string and the comparison would fail
    // without dereferencing an empty optional.
    const QString semVersao = TissValidador::valida(valido, v, dir.path()).value_or(QString());
    EXPECT_EQ(semVersao, QStringLiteral("O esquema TISS 4.01.00 não foi encontrado: ") + dir.path()
                             + QStringLiteral("/4_01_00/tissV4_01_00.xsd"));
    QDir(dir.path()).mkpath(QStringLiteral("4_01_00"));
    QFile quebrado(dir.filePath(QStringLiteral("4_01_00/tissV4_01_00.xsd")));
    ASSERT_TRUE(quebrado.open(QIODevice::WriteOnly));
    // The document breaks off inside a tag, so it is not even well-formed XML.
    quebrado.write("<schema xmlns=\"http://www.w3.org/2001/XMLSchema\"><element");
    // Closed before the check, so that the bytes are on disk when the validator opens the file by
    // its path.
    quebrado.close();
    // This is the path reported as not found a moment ago. The earlier failure must not be
    // remembered, or the file now in place would never be looked at.
    EXPECT_EQ(TissValidador::valida(valido, v, dir.path()).value_or(QString()),
              QStringLiteral("O esquema TISS 4.01.00 não pôde ser lido: ") + dir.filePath(QStringLiteral("4_01_00/tissV4_01_00.xsd")));
}

// The compiled schema a caller takes is the one the checks use: compiled once per file, and
// refused with the check's own words when the file is missing or broken.
TEST(TissValidadorTest, CompiledSchemaIsSharedAndRefusedAsTheCheckRefusesIt)
{
    const TissVersaoLote v = versao(9);
    const QString bundled = TissValidador::arquivoEsquema(TissArquivo::pastaEsquemas(), v);
    QString falha;
    // The schema stays with the validator: the caller borrows the pointer and must not free it,
    // since the next caller gets the same one.
    _xmlSchema *primeiro = TissValidador::esquemaCompilado(v, bundled, &falha);
    ASSERT_NE(primeiro, nullptr) << falha.toStdString();
    EXPECT_TRUE(falha.isEmpty());
    // Comparing addresses proves that the second call compiled nothing new.
    EXPECT_EQ(TissValidador::esquemaCompilado(v, bundled, &falha), primeiro);

    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("4_01_00/quebrado"));
    // The broken file goes into a subfolder under the same file name, so the path one level up
    // stays missing and both failures can be tried in one folder.
    QFile quebrado(dir.filePath(QStringLiteral("4_01_00/quebrado/tissV4_01_00.xsd")));
    ASSERT_TRUE(quebrado.open(QIODevice::WriteOnly));
    quebrado.write("<schema xmlns=\"http://www.w3.org/2001/XMLSchema\"><element");
    quebrado.close();
    const QString ausente = dir.filePath(QStringLiteral("4_01_00/tissV4_01_00.xsd"));
    const std::pair<QString, QString> casos[] = {
        {ausente, QStringLiteral("O esquema TISS 4.01.00 não foi encontrado: ") + ausente},
        {quebrado.fileName(), QStringLiteral("O esquema TISS 4.01.00 não pôde ser lido: ") + quebrado.fileName()},
    };
    for (const auto &[arquivo, mensagem] : casos) {
        SCOPED_TRACE(arquivo.toStdString());
        QString motivo;
        // A refusal is a null pointer with the reason in motivo, which starts empty for each case,
        // so text left from the case before cannot pass for it.
        EXPECT_EQ(TissValidador::esquemaCompilado(v, arquivo, &motivo), nullptr);
        EXPECT_EQ(motivo, mensagem);
    }
}

TEST(TissMensagemTest, OlderRootOf305HasNoSchemaLocation)
{
    const TissVersaoLote v = versao(6);
    // Code 6 is 3.05.00. The root is chosen when the message is built, not derived from the
    // version.
    TissMensagem msg(v, cabecalhoExemplo(), TissMensagem::Raiz::Antiga305);
    escreveConsulta(msg, ConsultaGuia());
    const QByteArray bytes = msg.finaliza(5, kMomento).bytes;
    EXPECT_TRUE(bytes.contains("<ans:mensagemTISS xmlns=\"http://www.w3.org/2001/XMLSchema\" "
                               "xmlns:ans=\"http://www.ans.gov.br/padroes/tiss/schemas\" "
                               "xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\">"))
        << bytes.left(300).toStdString();
    // With no schemaLocation the bytes do not say which schema they follow, so the check below has
    // to be told the version.
    EXPECT_FALSE(bytes.contains("schemaLocation"));
    EXPECT_EQ(TissArquivo::errosValidacaoBytes(bytes, v.texto), QString());
}

namespace {

// Qt may call a message handler from any thread, so the lines are kept under a mutex.
QMutex g_logTrava;
QStringList g_log;

// Qt takes a plain function here, which cannot capture anything, hence the globals. The level is
// ignored, so every kind of message is collected.
void guardaLog(QtMsgType, const QMessageLogContext &, const QString &texto)
{
    QMutexLocker l(&g_logTrava);
    g_log << texto;
}

} // namespace

// The schema's check of a message in memory: one problem per element it refuses, named by the
// guide it lies in (the lot for the header), the element in words with its value; the schema's
// own text goes to the log only. A valid message has none.
TEST(TissMensagemTest, SchemaRefusalsNameTheGuideTheElementAndTheValue)
{
    // escreve fills the message and linhas holds the exact lines the check must give, in document
    // order. An empty list means the message is valid.
    struct Caso
    {
        const char *nome;
        QString lote;
        std::function<void(TissMensagem &)> escreve;
        QStringList linhas;
    };
    ConsultaGuia joao;
    joao.numGuiaPrestador = QStringLiteral("G0002");
    joao.nomePaciente = QStringLiteral("JOÃO PEREIRA");
    // A copy of joao with two bad codes. Both guides carry the number G0002 and the same patient.
    ConsultaGuia joaoCbo = joao;
    joaoCbo.cbo = QStringLiteral("ABC");
    joaoCbo.tipoConsulta = QStringLiteral("7");
    ConsultaGuia carteira;
    // 25 digits where the schema takes 20 at most.
    carteira.numCarteira = QString(25, QLatin1Char('7'));
    const Caso casos[] = {
        {"valid", QStringLiteral("77"), [](TissMensagem &m) { escreveConsulta(m, ConsultaGuia()); }, {}},
        {"codes of the second guide",
         QStringLiteral("77"),
         [&](TissMensagem &m) {
             escreveConsulta(m, ConsultaGuia());
             // The spoiled guide stands between two good ones, so a line that named the wrong
             // neighbour would show. Its two bad codes give two lines, the CBO first.
             escreveConsulta(m, joaoCbo);
             escreveConsulta(m, joao);
         },
         {QStringLiteral("Guia G0002 - JOÃO PEREIRA: o CBO do profissional executante \"ABC\" não é aceito na versão "
                         "4.01.00 do TISS."),
          QStringLiteral("Guia G0002 - JOÃO PEREIRA: o tipo de consulta \"7\" não é aceito na versão 4.01.00 do TISS.")}},
        {"too long",
         QStringLiteral("77"),
         [&](TissMensagem &m) { escreveConsulta(m, carteira); },
         {QStringLiteral("Guia G0001 - MARIA SILVA: o número da carteira \"7777777777777777777777777\" passa de 20 "
                         "caracteres, o máximo aceito na versão 4.01.00 do TISS.")}},
        {"the lot's own",
         QStringLiteral("1234567890123"),
         [](TissMensagem &m) { escreveConsulta(m, ConsultaGuia()); },
         {QStringLiteral("Lote 1234567890123: o número do lote \"1234567890123\" passa de 12 caracteres, o máximo "
                         "aceito na versão 4.01.00 do TISS.")}},
        {"missing element",
         QStringLiteral("77"),
         [](TissMensagem &m) {
             // a writer that forgets the professional's CBO
             const TissElemento g = m.guia("guiaConsulta", QStringLiteral("G0003"), QStringLiteral("ANA"));
             // The guide is built by hand from raw elements, as escreveConsulta would fill in the
             // CBO. Elements are written in the order of the calls, and the schema fixes that
             // order, so these lines cannot be rearranged freely.
             const TissElemento cab = g.grupo("cabecalhoConsulta");
             cab.folha("registroANS", QStringLiteral("123456"), QString());
             cab.folha("numeroGuiaPrestador", QStringLiteral("G0003"), QString());
             const TissElemento ben = g.grupo("dadosBeneficiario");
             ben.folha("numeroCarteira", QStringLiteral("1"), QString());
             ben.folha("atendimentoRN", QStringLiteral("N"), QString());
             const TissElemento exe = g.grupo("contratadoExecutante");
             exe.folha("codigoPrestadorNaOperadora", QStringLiteral("12345"), QString());
             exe.folha("CNES", QStringLiteral("1234567"), QString());
             const TissElemento prof = g.grupo("profissionalExecutante");
             prof.folha("conselhoProfissional", QStringLiteral("06"), QString());
             prof.folha("numeroConselhoProfissional", QStringLiteral("1234"), QString());
             // The group ends without the CBO. Everything else the schema requires is there, so
             // exactly one line is expected.
             prof.folha("UF", QStringLiteral("35"), QString());
             g.folha("indicacaoAcidente", QStringLiteral("9"), QString());
             const TissElemento at = g.grupo("dadosAtendimento");
             at.folha("regimeAtendimento", QStringLiteral("01"), QString());
             at.folha("dataAtendimento", QStringLiteral("2024-05-02"), QString());
             at.folha("tipoConsulta", QStringLiteral("1"), QString());
             const TissElemento proc = at.grupo("procedimento");
             proc.folha("codigoTabela", QStringLiteral("22"), QString());
             proc.folha("codigoProcedimento", QStringLiteral("10101012"), QString());
             proc.folha("valorProcedimento", QStringLiteral("150.00"), QString());
         },
         {QStringLiteral("Guia G0003 - ANA: falta o CBO do profissional executante, exigência da versão 4.01.00 do "
                         "TISS.")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TissMensagem::Cabecalho cab = cabecalhoExemplo();
        cab.numeroLote = c.lote;
        TissMensagem msg(versao(9), cab);
        c.escreve(msg);
        // The writer's own checks must find nothing, so that what is refused below is refused by
        // the schema alone.
        ASSERT_TRUE(msg.problemas().isEmpty()) << TissProblema::mensagem(msg.problemas()).toStdString();
        {
            // The lock is released before the check starts: guardaLog takes the same mutex for
            // each line, and holding it here would block the first one.
            QMutexLocker l(&g_logTrava);
            g_log.clear();
        }
        // The handler is global to the process, so it is put back straight after the check, and no
        // assertion that could leave the test stands in between.
        const QtMessageHandler anterior = qInstallMessageHandler(guardaLog);
        const TissMensagem::Conferencia r = msg.confereEsquema();
        qInstallMessageHandler(anterior);
        // falha is kept apart from problemas: the first must stay empty even when the schema
        // refuses the message.
        EXPECT_EQ(r.falha, QString());
        QStringList linhas;
        for (const TissProblema &p : r.problemas)
            linhas << p.linha();
        EXPECT_EQ(linhas, c.linhas);
        EXPECT_EQ(r.valida(), c.linhas.isEmpty());
        // Held to the end of this pass, over finaliza as well. By then guardaLog is no longer
        // installed, so nothing else waits for the mutex.
        QMutexLocker l(&g_logTrava);
        // One log line for each problem, and none for a valid message.
        EXPECT_EQ(g_log.size(), c.linhas.size()) << g_log.join(u'\n').toStdString();
        // "Element '" is how libxml2 words its refusals, so this shows that the raw text reached
        // the log. The lines compared above hold only the program's own words.
        for (const QString &linha : g_log)
            EXPECT_TRUE(linha.contains(QStringLiteral("Element '"))) << linha.toStdString();

        // the check leaves the message to be finished and written as always
        const TissMensagem::Arquivo a = msg.finaliza(5, kMomento);
        // finaliza stops only at the writer's problems, so a message that the schema refuses still
        // becomes a file, and that file is invalid. A caller who wants to prevent this has to ask
        // confereEsquema first.
        EXPECT_EQ(TissArquivo::errosValidacaoBytes(a.bytes, QStringLiteral("4.01.00")).isEmpty(), c.linhas.isEmpty());
    }
}

// Every version's message checks valid in memory exactly as its bytes do, both roots included.
TEST(TissMensagemTest, TheCheckInMemoryAgreesWithTheFileOfEveryVersion)
{
    for (int codigo = 1; codigo <= 9; ++codigo) {
        const TissVersaoLote v = versao(codigo);
        SCOPED_TRACE(v.texto.toStdString());
        // Each version is tried with a good guide and with one whose consultation type, 7, no
        // version accepts.
        for (const bool valida : {true, false}) {
            ConsultaGuia g;
            if (!valida)
                g.tipoConsulta = QStringLiteral("7");
            // Only code 6 takes the older root here; the other eight use the one with the schema
            // location.
            TissMensagem msg(v, cabecalhoExemplo(), codigo == 6 ? TissMensagem::Raiz::Antiga305 : TissMensagem::Raiz::Localizada);
            escreveConsulta(msg, g);
            // The check runs on the message still in memory, before finaliza closes it, so it has
            // to reach its answer without the finished bytes.
            const TissMensagem::Conferencia r = msg.confereEsquema();
            const QString erros = TissArquivo::errosValidacaoBytes(msg.finaliza(12, kMomento).bytes, v.texto);
            EXPECT_EQ(r.valida(), erros.isEmpty()) << erros.toStdString();
            // Agreement alone would also hold if both checks were wrong in the same way, so the
            // answer itself is compared too.
            EXPECT_EQ(r.valida(), valida);
        }
    }
}

} // namespace TissMensagemCasos
