// The cloud-drive client's operations on single items, its transfers, TLS and traffic log,
// against the local Drive double over TLS.
#include "ArquivoPrivado.h"
#include "DriveRotinas.h"
#include "DriveTeste.h"
#include "FixedClock.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <functional>

#include <unistd.h>

namespace {

const QString kFolder = QStringLiteral("application/vnd.google-apps.folder");

// One request as the double should receive it. `corpo` lists members the JSON body must hold;
// a null member must be absent.
struct Pedido
{
    QByteArray metodo;
    // The double's own name for the endpoint, such as "patch" or "content", not the path of the
    // address.
    QString rota;
    QByteArray tipo; // Content-Type
    // Only the parameters named here are compared. Others may be present without failing the
    // check.
    QMap<QString, QString> consulta = {};
    QJsonObject corpo = {};
    // True demands an empty body. False leaves the body to the members listed in `corpo`, and with
    // none listed it goes unchecked.
    bool semCorpo = false;
};

// The requests must match in number and in order, so one request too many fails as surely as one
// missing. A failed ASSERT leaves this function only: the calling test goes on to its next step.
void confere(const QList<DriveLocal::Received> &recebidos, const QList<Pedido> &esperados, const char *caso)
{
    ASSERT_EQ(recebidos.size(), esperados.size()) << caso;
    for (qsizetype i = 0; i < esperados.size(); ++i) {
        const auto &r = recebidos[i];
        const Pedido &e = esperados[i];
        SCOPED_TRACE(std::string(caso) + " #" + std::to_string(i));
        EXPECT_EQ(r.method, e.metodo);
        EXPECT_EQ(r.route, e.rota);
        EXPECT_EQ(r.header("Content-Type"), e.tipo);
        for (auto it = e.consulta.begin(); it != e.consulta.end(); ++it)
            EXPECT_EQ(r.query.value(it.key()), it.value()) << it.key().toStdString();
        if (e.semCorpo) {
            EXPECT_TRUE(r.body.isEmpty()) << r.body.constData();
        }
        // A body that is not a JSON object becomes an empty one, so every member demanded here
        // then fails as missing.
        const QJsonObject corpo = QJsonDocument::fromJson(r.body).object();
        for (auto it = e.corpo.begin(); it != e.corpo.end(); ++it) {
            // Null in the table means that the member must not be sent at all, as with a date
            // nobody gave. Comparing values alone could not tell that apart from a member sent as
            // null.
            if (it.value().isNull()) {
                EXPECT_FALSE(corpo.contains(it.key())) << it.key().toStdString();
            } else {
                EXPECT_EQ(corpo.value(it.key()), it.value()) << it.key().toStdString() << " " << r.body.constData();
            }
        }
    }
}

} // namespace

class DriveOperacoes : public DriveTeste
{
protected:
    void SetUp() override
    {
        DriveTeste::SetUp();
        semeia();
    }
    // Folder "P" in the root with "laudo.pdf" and an item shared with the account; the root
    // known, "P" listed, nothing received yet.
    void semeia()
    {
        // Both sides start from nothing. The item pointers that an earlier round took from the
        // client's lists must not be used after this, and `primeiro` is set anew below.
        local.reset();
        cliente->ClearFindCache();
        local.addItem(pasta("P", "Pasta", "root0"));
        DriveLocal::Item f1 = arquivo("f1", "laudo.pdf", "P", "PDF do laudo");
        f1.webViewLink = QStringLiteral("https://view/f1");
        f1.exportFormats = {{"application/pdf", "pdf"}};
        local.addItem(f1);
        DriveLocal::Item s1 = arquivo("s1", "de outro.pdf", "P");
        // The time of sharing marks the item as another user's, which is what makes Remove() take
        // it out of the folder instead of deleting it.
        s1.sharedWithMeTime = QStringLiteral("2024-01-01T00:00:00.000Z");
        s1.canEdit = false;
        local.addItem(s1);
        // Asked now so that the client already knows the root's ID. Otherwise the first operation
        // on the root would add its about and root requests to those a test counts.
        ASSERT_EQ(cliente->GetRootFolderID(), QStringLiteral("root0"));
        ASSERT_EQ(cliente->FindFirst(primeiro, QStringLiteral("P")), 0);
        // Last of all, so that the requests made while seeding are not taken for those of the
        // operation under test.
        local.clearReceived();
    }
    // An item of the folder "P" by its title.
    TGDFileInfo *doP(const QString &titulo)
    {
        // A copy is moved along the list because FindNext changes the pointer it is given.
        // `primeiro` has to stay on the first item for the next search.
        TGDFileInfo *i = primeiro;
        for (int r = 0; r == 0; r = cliente->FindNext(i))
            if (i->Title() == titulo)
                return i;
        // ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // here and the caller gets a null.
        ADD_FAILURE() << "no item " << titulo.toStdString();
        return nullptr;
    }

    // The first item of the latest listing of "P". A test that clears the cache must list the
    // folder again into this pointer before it calls doP().
    TGDFileInfo *primeiro = nullptr;
    // Rename() and Update() take their time from here, which lets the tests compare the exact date
    // sent.
    FixedClock relogio{QDateTime(QDate(2024, 7, 10), QTime(10, 0), Qt::LocalTime)}; // 13:00 UTC
};

TEST_F(DriveOperacoes, ItemOperationsAsTheServiceReceivesThem)
{
    const QByteArray json = "application/json; charset=UTF-8";
    const QJsonValue ausente = QJsonValue::Null;
    // At three hours behind UTC, 09:30 on the client's side must go out as 12:30Z.
    const QDateTime data(QDate(2024, 3, 5), QTime(9, 30), Qt::LocalTime);
    // `faz` carries out the operation and checks what it did to the items. `pedidos` is what the
    // double must have received by then.
    struct Caso
    {
        const char *nome;
        std::function<void()> faz;
        QList<Pedido> pedidos;
    };
    const QList<Caso> casos = {
        {"folder under the root",
         [&] {
             // The control character is removed before the request is built, so the service and
             // the returned item agree on the name.
             TGDFileInfo *p = cliente->CreateFolder(QStringLiteral("Nova\tPasta"), QString());
             ASSERT_NE(p, nullptr);
             EXPECT_EQ(p->Title(), QStringLiteral("NovaPasta"));
             EXPECT_TRUE(p->IsDir());
             // The request names root0 as the parent, yet the new item itself carries no parent ID
             // when none was given.
             EXPECT_EQ(p->ParentID(), QString());
             EXPECT_EQ(local.item(p->ID()).parents, QStringList{"root0"});
         },
         {{"POST", "create", json, {{"supportsAllDrives", "true"}, {"fields", TGoogleDrive::kFields}},
           {{"name", "NovaPasta"}, {"mimeType", kFolder}, {"parents", QJsonArray{"root0"}}, {"modifiedTime", ausente}}}}},
        {"folder under a parent, dated",
         [&] {
             TGDFileInfo *p = cliente->CreateFolder(QStringLiteral("Sub"), QStringLiteral("P"), data);
             ASSERT_NE(p, nullptr);
             EXPECT_EQ(p->ParentID(), QStringLiteral("P"));
         },
         {{"POST", "create", json, {}, {{"parents", QJsonArray{"P"}}, {"modifiedTime", "2024-03-05T12:30:00.000Z"}}}}},
        {"folder answered 201",
         [&] {
             // Creating a folder takes 200 alone as success. Any other 2xx gives a null item and
             // no exception, so callers have to test the pointer.
             local.force("create", {201});
             EXPECT_EQ(cliente->CreateFolder(QStringLiteral("X"), QStringLiteral("P")), nullptr);
         },
         {{"POST", "create", json}}},
        {"copy to the root, 200 and 201",
         [&] {
             // doP() reads the list already held, so the only requests of this case are the three
             // copies.
             TGDFileInfo *c = cliente->Copy(doP("laudo.pdf"), QString());
             ASSERT_NE(c, nullptr);
             EXPECT_EQ(c->ParentID(), QString());
             EXPECT_EQ(local.item(c->ID()).parents, QStringList{"root0"});
             // Unlike CreateFolder(), Copy() accepts 201 as well. 202 is where it gives up and
             // returns null.
             local.force("copy", {201});
             EXPECT_NE(cliente->Copy(doP("laudo.pdf"), QStringLiteral("P")), nullptr);
             local.force("copy", {202});
             EXPECT_EQ(cliente->Copy(doP("laudo.pdf"), QStringLiteral("P")), nullptr);
         },
         {{"POST", "copy", json, {{"supportsAllDrives", "true"}}, {{"parents", QJsonArray{"root0"}}}},
          {"POST", "copy", json, {}, {{"parents", QJsonArray{"P"}}}},
          {"POST", "copy", json}}},
        {"rename",
         [&] {
             TGDFileInfo *f = doP("laudo.pdf");
             cliente->Rename(f, QStringLiteral("novo\nnome.pdf"));
             EXPECT_EQ(f->Title(), QStringLiteral("novonome.pdf"));
             // The title and the date are set on the item by the client itself: the PATCH is the
             // only request, with no reading back.
             EXPECT_EQ(f->Modified(), relogio.now());
             EXPECT_EQ(local.item("f1").name, QStringLiteral("novonome.pdf"));
         },
         {{"PATCH", "patch", json, {{"supportsAllDrives", "true"}},
           {{"name", "novonome.pdf"}, {"modifiedTime", "2024-07-10T13:00:00.000Z"}}}}},
        {"new date",
         [&] {
             // Only the date goes out. A name in the same body would rename the item as a side
             // effect.
             TGDFileInfo *f = doP("laudo.pdf");
             cliente->SetModifiedDate(f, data);
             EXPECT_EQ(f->Modified(), data);
             EXPECT_EQ(local.item("f1").modifiedTime, QStringLiteral("2024-03-05T12:30:00.000Z"));
         },
         {{"PATCH", "patch", json, {}, {{"modifiedTime", "2024-03-05T12:30:00.000Z"}, {"name", ausente}}}}},
        {"move to the root",
         [&] {
             TGDFileInfo *f = doP("laudo.pdf");
             cliente->Move(f, QString());
             // After a move to the root the item holds the real root ID, unlike a created folder
             // or a copy, whose parent stays empty there.
             EXPECT_EQ(f->ParentID(), QStringLiteral("root0"));
             EXPECT_EQ(local.item("f1").parents, QStringList{"root0"});
         },
         {{"PATCH", "patch", json, {{"removeParents", "P"}, {"addParents", "root0"}}}}},
        {"remove a shared item: out of the folder only",
         [&] {
             // For an item shared with the account, false does not delete: the PATCH only takes it
             // out of "P" and has no body, as the closing `true` of the expected request says.
             cliente->Remove(doP("de outro.pdf"), false);
             EXPECT_TRUE(local.item("s1").parents.isEmpty());
             EXPECT_FALSE(local.item("s1").trashed);
         },
         {{"PATCH", "patch", json, {{"removeParents", "P"}}, {}, true}}},
        {"remove to the trash",
         [&] {
             // The second argument chooses between the trash (true) and deletion for good (false).
             // The cached list is not changed by either choice here, so the trashed item can still
             // be found in it.
             cliente->Remove(doP("laudo.pdf"), true);
             EXPECT_TRUE(local.item("f1").trashed);
             EXPECT_NE(doP("laudo.pdf"), nullptr); // stays in its list
         },
         {{"PATCH", "patch", json, {{"supportsAllDrives", "true"}}, {{"trashed", true}}}}},
        {"remove for good",
         [&] {
             cliente->Remove(doP("laudo.pdf"), false);
             EXPECT_FALSE(local.hasItem("f1"));
         },
         {{"DELETE", "delete", json, {{"supportsAllDrives", "true"}}}}},
    };
    // Each case gets the store seeded afresh, since several of them rename, move or delete the
    // same "f1" and would spoil the next one.
    for (const Caso &c : casos) {
        semeia();
        c.faz();
        confere(local.received(), c.pedidos, c.nome);
    }
}

TEST_F(DriveOperacoes, UploadsGoInResumableSessions)
{
    const QByteArray json = "application/json; charset=UTF-8";
    QByteArray conteudo("%PDF-1.4 exame");
    QBuffer pdf(&conteudo);
    pdf.open(QIODevice::ReadOnly);
    // One upload makes three requests: the metadata opens a session, the content goes to that
    // session, and a GET then reads the complete item.
    TGDFileInfo *novo = cliente->Upload(&pdf, QStringLiteral("exame\t.pdf"), QStringLiteral("P"));
    ASSERT_NE(novo, nullptr);
    EXPECT_EQ(novo->Title(), QStringLiteral("exame.pdf"));
    EXPECT_EQ(novo->Size(), conteudo.size()); // from the full metadata read afterwards
    // The parent went out in the request and the double stored it, but the returned item does not
    // carry it.
    EXPECT_EQ(novo->ParentID(), QString());
    EXPECT_EQ(local.item(novo->ID()).content, conteudo);
    EXPECT_EQ(local.item(novo->ID()).parents, QStringList{"P"});
    const auto recebidos = local.received();
    confere(recebidos,
            {{"POST", "upload", json, {{"supportsAllDrives", "true"}, {"uploadType", "resumable"}},
              {{"name", "exame.pdf"}, {"parents", QJsonArray{"P"}}, {"modifiedTime", QJsonValue::Null},
               {"mimeType", QJsonValue::Null}}},
             {"POST", "content", "application/pdf"},
             {"GET", "get", "application/x-www-form-urlencoded", {{"fields", TGoogleDrive::kFields}}}},
            "x.pdf");
    // The type of the content is announced when the session is opened. The content request itself
    // then states it as its plain Content-Type and does not repeat this header.
    EXPECT_EQ(recebidos[0].header("X-Upload-Content-Type"), "application/pdf");
    EXPECT_FALSE(recebidos[0].query.contains("ocrLanguage"));
    // The content goes with the same token that opened the session.
    EXPECT_EQ(recebidos[1].header("Authorization"), recebidos[0].header("Authorization"));
    EXPECT_EQ(recebidos[1].header("X-Upload-Content-Type"), QByteArray());

    // An unknown extension, a date, conversion and OCR, into the root.
    local.clearReceived();
    QBuffer outro;
    // QBuffer ignores setData() once it is open, so the order of these two lines matters.
    outro.setData("xyz");
    outro.open(QIODevice::ReadOnly);
    ASSERT_NE(cliente->Upload(&outro, QStringLiteral("dados.xyz"), QString(),
                              QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::LocalTime), true, QStringLiteral("pt")),
              nullptr);
    // Midnight local time goes out as 03:00Z. With conversion asked for, the metadata gains a
    // mimeType, and an extension that is not known gives the "unknown" type there and
    // application/octet-stream for the content.
    confere(local.received(),
            {{"POST", "upload", json, {{"ocrLanguage", "pt"}},
              {{"parents", QJsonArray{"root0"}}, {"modifiedTime", "2024-03-05T03:00:00.000Z"},
               {"mimeType", "application/vnd.google-apps.unknown"}}},
             {"POST", "content", "application/octet-stream"},
             {"GET", "get", "application/x-www-form-urlencoded"}},
            ".xyz");
    EXPECT_EQ(local.received()[0].header("X-Upload-Content-Type"), "application/octet-stream");

    // The session answered 201, or the content 202: no item, no error.
    local.clearReceived();
    local.force("upload", {201});
    EXPECT_EQ(cliente->Upload(&pdf, QStringLiteral("a.pdf"), QStringLiteral("P")), nullptr);
    // A session that is not answered with 200 ends the upload at once: the content is not sent.
    EXPECT_EQ(local.received().size(), 1);
    local.force("content", {202});
    // Here both requests are made, but the content's 202 is not taken as stored, so there is no
    // item to read back.
    EXPECT_EQ(cliente->Upload(&pdf, QStringLiteral("a.pdf"), QStringLiteral("P")), nullptr);
}

TEST_F(DriveOperacoes, UpdateSendsNewContentAndTheCurrentTime)
{
    const QByteArray json = "application/json; charset=UTF-8";
    TGDFileInfo *f = doP("laudo.pdf");
    QByteArray texto("novo conteúdo");
    QBuffer novo(&texto);
    novo.open(QIODevice::ReadOnly);
    // An update opens its session with PATCH and sends the content with PUT, where a new upload
    // uses POST for both. The type follows the new name: laudo.txt gives text/plain although the
    // item was a PDF.
    cliente->Update(f, &novo, QStringLiteral("laudo\t.txt"));
    confere(local.received(),
            {{"PATCH", "upload", json, {{"supportsAllDrives", "true"}, {"uploadType", "resumable"}},
              {{"name", "laudo.txt"}, {"modifiedTime", "2024-07-10T13:00:00.000Z"}}},
             {"PUT", "content", "text/plain"},
             {"GET", "get", "application/x-www-form-urlencoded"}},
            "update");
    EXPECT_EQ(local.received()[0].header("X-Upload-Content-Type"), QByteArray());
    EXPECT_EQ(local.item("f1").content, texto);
    EXPECT_EQ(local.item("f1").name, QStringLiteral("laudo.txt"));
    EXPECT_EQ(f->Title(), QStringLiteral("laudo.txt"));
    // The item passed in is refreshed from the GET that closes the update, so its size is that of
    // the new content.
    EXPECT_EQ(f->Size(), texto.size());

    // No name: only the time; the content failing leaves the title already set.
    local.clearReceived();
    cliente->Update(f, &novo, QString());
    // An empty name must be left out of the body: sent as an empty string it would rename the
    // item.
    EXPECT_FALSE(QJsonDocument::fromJson(local.received()[0].body).object().contains("name"));
    local.dropNext("content");
    EXPECT_THROW(cliente->Update(f, &novo, QStringLiteral("outro.pdf")), EGoogleDriveError);
    // The title is changed before the content is sent, and a failure does not undo it. After an
    // exception the item shows "outro.pdf" while the service still has "laudo.txt", so the title
    // is not proof of what is stored.
    EXPECT_EQ(f->Title(), QStringLiteral("outro.pdf"));
    EXPECT_EQ(local.item("f1").name, QStringLiteral("laudo.txt"));
}

TEST_F(DriveOperacoes, DownloadsByUrlOrExportLink)
{
    TGDFileInfo *f = doP("laudo.pdf");
    // Longer than the file that is coming, 22 bytes against 12. A download that only wrote over
    // the start would leave 10 old bytes at the end.
    QByteArray destino("lixo anterior que some");
    QBuffer saida(&destino);
    saida.open(QIODevice::ReadWrite);
    cliente->Download(f, &saida);
    EXPECT_EQ(destino, QByteArray("PDF do laudo"));
    ASSERT_EQ(local.received().size(), 1);
    EXPECT_EQ(local.received()[0].route, QStringLiteral("media"));
    EXPECT_EQ(local.received()[0].header("Content-Type"), QByteArray());

    cliente->Download(f, &saida, QStringLiteral("application/pdf"));
    // With a format given, the content comes through the item's export link and not its download
    // address, as the double's prefix shows.
    EXPECT_EQ(destino, QByteArray("EXPORT application/pdf PDF do laudo"));
    EXPECT_EQ(local.received().last().route, QStringLiteral("export"));

    // A format the item does not offer: the error before any request, the stream untouched.
    local.clearReceived();
    try {
        cliente->Download(f, &saida, QStringLiteral("text/csv"));
        FAIL() << "no error";
    } catch (const EGoogleDriveError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Can not export item to given format"));
    }
    // The format is looked up before the stream is emptied, so a refused export does not cost the
    // caller what was there.
    EXPECT_EQ(destino, QByteArray("EXPORT application/pdf PDF do laudo"));
    EXPECT_TRUE(local.received().isEmpty());

    // An item that cannot be downloaded has no URL: an error, nothing asked.
    TGDFileInfo *alheio = doP("de outro.pdf");
    ASSERT_TRUE(alheio->IsDownloadable());
    // Parsing again replaces the item's fields. This text says nothing about downloading, and what
    // is not stated counts as not allowed.
    alheio->ParseJSON(R"({"id":"s1","name":"de outro.pdf"})");
    EXPECT_FALSE(alheio->IsDownloadable());
    EXPECT_THROW(cliente->Download(alheio, &saida), EGoogleDriveError);
    EXPECT_TRUE(local.received().isEmpty());
}

TEST_F(DriveOperacoes, SharingByLinkAndOwners)
{
    DriveLocal::Item deDrive = arquivo("d1", "do drive.pdf", "P");
    deDrive.driveId = QStringLiteral("drive1");
    // The item does have an "anyone" permission. The checks below still see it as not shared,
    // because its drive ID settles the matter before permissions are asked for.
    deDrive.permissions = {{"pd", "anyone", "reader"}, {"po", "user", "organizer", "Equipe", "equipe@x"}};
    local.addItem(deDrive);
    DriveLocal::Item f1 = local.item("f1");
    cliente->ClearFindCache();
    // The item was added after the folder had been listed, so a new listing is needed before doP()
    // can find it.
    ASSERT_EQ(cliente->FindFirst(primeiro, QStringLiteral("P")), 0);
    local.clearReceived();

    // A shared drive's item is never shared nor unshared.
    TGDFileInfo *d = doP("do drive.pdf");
    EXPECT_FALSE(cliente->IsSharedToAnyOne(d));
    EXPECT_EQ(cliente->ShareToAnyOne(d, true), QString());
    cliente->Unshare(d);
    EXPECT_TRUE(local.received().isEmpty());

    TGDFileInfo *f = doP("laudo.pdf");
    EXPECT_FALSE(cliente->IsSharedToAnyOne(f));
    EXPECT_EQ(cliente->ShareToAnyOne(f, false), QStringLiteral("https://view/f1"));
    // True asks for a writer. The reader's permission is not replaced, so the item now has two for
    // "anyone".
    EXPECT_EQ(cliente->ShareToAnyOne(f, true), QStringLiteral("https://view/f1"));
    const auto pedidos = local.received("share");
    ASSERT_EQ(pedidos.size(), 2);
    EXPECT_EQ(pedidos[0].header("Content-Type"), "application/json");
    const QJsonObject leitor = QJsonDocument::fromJson(pedidos[0].body).object();
    EXPECT_EQ(leitor.value("type").toString(), QStringLiteral("anyone"));
    EXPECT_EQ(leitor.value("role").toString(), QStringLiteral("reader"));
    // False keeps the item out of searches: it opens only for those who have the link.
    EXPECT_EQ(leitor.value("allowFileDiscovery"), QJsonValue(false));
    EXPECT_EQ(QJsonDocument::fromJson(pedidos[1].body).object().value("role").toString(), QStringLiteral("writer"));
    EXPECT_EQ(local.received("permissions")[0].header("Content-Type"), "application/x-www-form-urlencoded");

    EXPECT_TRUE(cliente->IsSharedToAnyOne(f));
    // The query above has a second effect: it leaves on the item the ID of the permission it
    // found.
    EXPECT_FALSE(f->SharedPermissionID().isEmpty());
    local.clearReceived();
    cliente->Unshare(f); // both "anyone" permissions go
    // The permissions are asked for again after each removal until none is left for "anyone". Two
    // of them give ask, remove, ask, remove, ask.
    EXPECT_EQ(rotas(), (QStringList{"permissions", "unshare", "permissions", "unshare", "permissions"}));
    EXPECT_TRUE(local.item("f1").permissions.isEmpty());
    EXPECT_EQ(f->SharedPermissionID(), QString());
    local.force("share", {201});
    // The link is returned only if the sharing was answered with 200. An empty string is the sign
    // of failure, with no exception.
    EXPECT_EQ(cliente->ShareToAnyOne(f, false), QString());

    // Owners: the owner, else the organizer, else nothing.
    f1 = local.item("f1");
    EXPECT_EQ(cliente->GetOwnerDisplayName(f), QString());
    EXPECT_EQ(cliente->GetOwnerDisplayName(d), QStringLiteral("Equipe"));
    EXPECT_EQ(cliente->GetOwnerEMail(d), QStringLiteral("equipe@x"));
    EXPECT_EQ(local.received("permissions").last().query.value("fields"),
              QStringLiteral("permissions(role,emailAddress)"));
    DriveLocal::Item dono = arquivo("o1", "com dono.pdf", "P");
    // The organizer is listed first on purpose: the owner must win by role and not by place in the
    // list.
    dono.permissions = {{"a", "user", "organizer", "Equipe", "equipe@x"}, {"b", "user", "owner", "Dra. Ana", "ana@x"}};
    local.addItem(dono);
    // Clearing the cache ends the use of `f` and `d`, so what follows looks its items up again in
    // the new listing.
    cliente->ClearFindCache();
    ASSERT_EQ(cliente->FindFirst(primeiro, QStringLiteral("P")), 0);
    EXPECT_EQ(cliente->GetOwnerDisplayName(doP("com dono.pdf")), QStringLiteral("Dra. Ana"));
    EXPECT_EQ(cliente->GetOwnerEMail(doP("com dono.pdf")), QStringLiteral("ana@x"));
}

namespace {

struct Evento
{
    qint64 posicao;
    qint64 total;
};

// The events of the last transfer: from its last "begin" (position 0) on.
QList<Evento> ultimaTransferencia(const QList<Evento> &eventos)
{
    // A transfer begins at position 0, either as the very first event or after one that reached
    // its total. For 0/100, 100/100, 0/900, 900/900 this gives index 2. A second 0/900 after the
    // first is no new beginning, since 0 is not the total. With no events the result is empty.
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < eventos.size(); ++i)
        if (eventos[i].posicao == 0 && (i == 0 || eventos[i - 1].posicao == eventos[i - 1].total))
            inicio = i;
    return eventos.mid(inicio);
}

void confereProgresso(const QList<Evento> &eventos, qint64 total, const char *lado)
{
    SCOPED_TRACE(lado);
    // Three is the least that shows a start, a step in between and an end. It also guards first()
    // and last(), which need a list with something in it.
    ASSERT_GE(eventos.size(), 3);
    EXPECT_EQ(eventos.first().posicao, 0);
    EXPECT_EQ(eventos.first().total, total);
    EXPECT_EQ(eventos.last().posicao, total);
    EXPECT_EQ(eventos.last().total, total);
    for (qsizetype i = 1; i < eventos.size(); ++i) {
        // Equal positions are allowed, since two events may come without a byte moved in between.
        // Going back is not.
        EXPECT_GE(eventos[i].posicao, eventos[i - 1].posicao);
        EXPECT_EQ(eventos[i].total, total);
    }
}

} // namespace

TEST_F(DriveOperacoes, ProgressBothWaysCancelAndDroppedConnections)
{
    const qint64 tamanho = 6 * 1024 * 1024;
    QByteArray grande(tamanho, 'x');
    QBuffer origem(&grande);
    origem.open(QIODevice::ReadOnly);
    QList<Evento> subida, descida;
    cliente->setOnUploadProgress([&](TGoogleDrive &, qint64 p, qint64 t, bool &) { subida.append({p, t}); });
    cliente->setOnDownloadProgress([&](TGoogleDrive &, qint64 p, qint64 t, bool &) { descida.append({p, t}); });
    TGDFileInfo *novo = cliente->Upload(&origem, QStringLiteral("grande.bin"), QStringLiteral("P"));
    ASSERT_NE(novo, nullptr);
    // An upload also sends requests of its own around the content, so only the last transfer
    // reported is compared with the size of the file.
    confereProgresso(ultimaTransferencia(subida), tamanho, "upload");

    QByteArray lido;
    QBuffer destino(&lido);
    destino.open(QIODevice::WriteOnly);
    // Emptied just before the download, so that no event of an earlier answer is mixed with its
    // own.
    descida.clear();
    cliente->Download(novo, &destino);
    EXPECT_EQ(lido.size(), tamanho);
    confereProgresso(descida, tamanho, "download");

    // Cancel on the third event of a transfer: it ends with the client's error, nothing stored
    // (a body larger than the sockets' buffers, so the third event comes before its end).
    const qsizetype itens = local.items().size();
    QByteArray maior(48 * 1024 * 1024, 'y');
    QBuffer origemMaior(&maior);
    origemMaior.open(QIODevice::ReadOnly);
    int n = 0;
    cliente->setOnUploadProgress([&](TGoogleDrive &, qint64, qint64 t, bool &cancel) {
        // Only events whose total is the size of the big body are counted. Those of the request
        // that opens the session would otherwise use up the count before the content starts.
        if (t == maior.size())
            cancel = ++n == 3;
    });
    local.clearReceived();
    EXPECT_THROW(cliente->Upload(&origemMaior, QStringLiteral("cancelado.bin"), QStringLiteral("P")),
                 EGoogleDriveError);
    EXPECT_EQ(local.items().size(), itens);
    // Still 3 afterwards: once cancelled, the transfer reports nothing more.
    EXPECT_EQ(n, 3);
    EXPECT_EQ(local.received("upload").size(), 1); // the session was open ...
    EXPECT_TRUE(local.received("content").isEmpty()); // ... its content never arrived whole
    // Taken off before `n` is used again, so that only the download counts from here.
    cliente->setOnUploadProgress({});
    n = 0;
    cliente->setOnDownloadProgress([&](TGoogleDrive &, qint64, qint64, bool &cancel) { cancel = ++n == 3; });
    EXPECT_THROW(cliente->Download(novo, &destino), EGoogleDriveError);
    EXPECT_EQ(n, 3);
    // The earlier full copy is gone and a part of the new one is in its place. After a cancelled
    // download the stream is not to be taken as the file.
    EXPECT_LT(lido.size(), tamanho);
    cliente->setOnDownloadProgress({});

    // A connection dropped in the middle: the error, and an upload stores nothing.
    local.dropNext("media");
    EXPECT_THROW(cliente->Download(novo, &destino), EGoogleDriveError);
    local.dropNext("content");
    EXPECT_THROW(cliente->Upload(&origem, QStringLiteral("caiu.bin"), QStringLiteral("P")), EGoogleDriveError);
    // Neither the cancelled upload nor the dropped one added an item.
    EXPECT_EQ(local.items().size(), itens);
}

TEST(DriveTls, AServerOfAnotherAuthorityIsRefusedBeforeAnyRequest)
{
    DriveLocal estranho(LoopbackTls::Certificate::Unknown);
    LocalSettings::setValue(QStringLiteral("Drive"), QStringLiteral("HostAPI"), estranho.base());
    TGoogleDrive cliente;
    // The client trusts the test authority here, but this server's certificate comes from another
    // one, so the extra trust must not widen to it.
    cliente.setExtraCaCertificates({LoopbackTls::authority()});
    // A token can be had, so the lack of one is not what stops the call.
    cliente.setTokenSource([&](TGoogleDrive &c) { c.setAccessToken(estranho.issueToken()); });
    EXPECT_THROW(cliente.GetAccountInfo(), EGoogleDriveError);
    // The handshake fails before the request is written, so no header, and with it no token,
    // reaches the server.
    EXPECT_TRUE(estranho.received().isEmpty());

    // And the system's authorities alone do not know the test authority either.
    DriveLocal conhecido;
    // The setting is changed before the second client is built. The server is now one the test
    // authority vouches for, and only the client's trust is missing.
    LocalSettings::setValue(QStringLiteral("Drive"), QStringLiteral("HostAPI"), conhecido.base());
    TGoogleDrive semCa;
    semCa.setTokenSource([&](TGoogleDrive &c) { c.setAccessToken(conhecido.issueToken()); });
    EXPECT_THROW(semCa.GetAccountInfo(), EGoogleDriveError);
    EXPECT_TRUE(conhecido.received().isEmpty());
    // This test has no fixture to tidy up, and the setting would point later tests at a server
    // that has closed.
    LocalSettings::remove(QStringLiteral("Drive"), QStringLiteral("HostAPI"));
}

// The traffic log is written only through its folder, checked and kept open, into a file of the
// user's alone: a link in the place of its folder or at its name, or a second name (a hard link)
// of another file, gets nothing, the other file keeps its bytes, and the reason is told.
TEST_F(DriveOperacoes, TrafficLogIsNeverWrittenThroughALink)
{
    struct Caso
    {
        const char *nome;
        const char *log; // the log's name, under the test's folder
        // Puts the link in place, given the test's folder and the file outside it. False means it
        // could not be made, and the case stops there.
        std::function<bool(const QString &pasta, const QString &alvo)> planta;
        const char *motivo; // %1 the test's folder
    };
    // A hard link: a second name for the same file. Unlike a symbolic link it looks like an
    // ordinary file, and only its count of names gives it away.
    const auto liga = [](const QString &alvo, const QString &nome) {
        return ::link(QFile::encodeName(alvo).constData(), QFile::encodeName(nome).constData()) == 0;
    };
    const Caso casos[] = {
        {"a link in the place of the log's folder", "sub/drive.log",
         [](const QString &pasta, const QString &alvo) {
             // The link stands for the whole folder of the outside file, so sub/drive.log would
             // lead to that file if it were followed. That is why the outside file bears the log's
             // name.
             return ArquivoPrivado::planta(QFileInfo(alvo).absolutePath(), pasta + QStringLiteral("/sub"));
         },
         "%1/sub é um link simbólico, e o programa não grava através de links"},
        {"a link at the log's name", "drive.log",
         [](const QString &pasta, const QString &alvo) {
             return ArquivoPrivado::planta(alvo, pasta + QStringLiteral("/drive.log"));
         },
         "%1/drive.log é um link simbólico, e o programa não grava através de links"},
        {"a second name of another file at the log's name", "drive.log",
         [&](const QString &pasta, const QString &alvo) { return liga(alvo, pasta + QStringLiteral("/drive.log")); },
         "o arquivo %1/drive.log tem outro nome em outra pasta (um link)"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir pasta, fora;
        const QString alvo = fora.filePath(QStringLiteral("drive.log"));
        {
            // The inner block closes the file, so its bytes are on disk before the link is made
            // and the client runs.
            QFile a(alvo);
            ASSERT_TRUE(a.open(QIODevice::WriteOnly));
            a.write("do usuário");
        }
        ASSERT_TRUE(c.planta(pasta.path(), alvo));
        QStringList avisos;
        cliente->setOnLogRefused([&](TGoogleDrive &, const QString &mensagem) { avisos << mensagem; });
        cliente->setLogFileName(pasta.filePath(QString::fromLatin1(c.log)));
        // The request itself must succeed: a log that cannot be written does not stop the work
        // with the service.
        cliente->GetAccountInfo();
        cliente->setLogFileName(QString());
        // The handler holds a reference to `avisos`, which ends with this round of the loop, so it
        // is removed first.
        cliente->setOnLogRefused({});
        ASSERT_EQ(avisos.size(), 1);
        EXPECT_TRUE(avisos[0].contains(QString::fromUtf8(c.motivo).arg(pasta.path()))) << avisos[0].toStdString();
        EXPECT_EQ(ArquivoPrivado::conteudo(alvo), "do usuário");
        // Hidden entries are included, so a temporary file left beside the target would show as
        // well.
        EXPECT_EQ(QDir(fora.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("drive.log")});
    }
}

// The traffic log goes into the folder the user named as it is (a home folder 0755 stays 0755),
// the file its user's alone (0600); a folder others may write in, as /tmp with its sticky bit, is
// refused: the requests go on, nothing is written there, its mode stays, and why is told once.
TEST_F(DriveOperacoes, TrafficLogInTheUsersFolderAsItIsOrRefusedWhereOthersMayWrite)
{
    // Under this mask a file created with the usual 0666 would come out as 0644. The 0600 demanded
    // below can therefore only come from the log's own care.
    const ArquivoPrivado::Umask022 umask;
    struct Caso
    {
        const char *nome;
        mode_t modo;
        bool recusado;
    };
    const Caso casos[] = {
        {"a home folder of the user's", 0755, false},
        {"a folder open to everyone with the sticky bit, as /tmp", 01777, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir dir;
        const QString pasta = dir.filePath(QStringLiteral("casa"));
        ASSERT_TRUE(QDir().mkdir(pasta));
        // The mode is set apart from the creation because mkdir takes the mask off it: 01777 would
        // not survive. chmod is not subject to the mask.
        ASSERT_EQ(::chmod(QFile::encodeName(pasta).constData(), c.modo), 0);
        const QString log = pasta + QStringLiteral("/drive.log");
        QStringList avisos;
        cliente->setOnLogRefused([&](TGoogleDrive &, const QString &mensagem) { avisos << mensagem; });
        cliente->setLogFileName(log);
        cliente->GetAccountInfo();
        // A second call while the log is still refused, so that the single notice below shows the
        // reason is not repeated with each request.
        cliente->GetRootFolderID();
        cliente->setLogFileName(QString());
        cliente->setOnLogRefused({});

        EXPECT_EQ(ArquivoPrivado::modo(pasta), int(c.modo)) << "the user's folder keeps its mode";
        if (!c.recusado) {
            EXPECT_EQ(avisos, QStringList());
            EXPECT_EQ(ArquivoPrivado::modo(log), 0600);
            EXPECT_TRUE(ArquivoPrivado::conteudo(log).contains("GET ")) << ArquivoPrivado::conteudo(log).constData();
        } else {
            // The notices are joined, so a second one would appear in the comparison after a bar.
            // The first gap takes the log's path and the second its folder.
            EXPECT_EQ(avisos.join(QLatin1Char('|')).toStdString(),
                      QStringLiteral("O registro do tráfego com o Drive não é gravado em %1: outros usuários do "
                                     "computador podem gravar na pasta %2. Indique em ArquivoLog, na seção [Drive] de "
                                     "VestrelCONF.INI, um arquivo numa pasta em que só você possa gravar.")
                          .arg(log, pasta)
                          .toStdString());
            // The refusal comes before anything is created, so not even an empty file is left.
            EXPECT_EQ(QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        }
    }
}

TEST_F(DriveOperacoes, TrafficLogOnlyWhenNamedAndWithoutSecrets)
{
    const ArquivoPrivado::Umask022 umask; // the log is its user's alone all the same
    QTemporaryDir pasta;
    const QString antes = QDir::currentPath();
    // A log with a relative default name would land in the current folder, so the test moves into
    // an empty one where it would be seen, and moves back before it goes on.
    QDir::setCurrent(pasta.path());
    EXPECT_EQ(cliente->LogFileName(), QString());
    cliente->GetAccountInfo();
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty()); // no log by default
    QDir::setCurrent(antes);

    const QString arquivoLog = pasta.filePath(QStringLiteral("_GoogleDrive.log"));
    cliente->setLogFileName(arquivoLog);
    // The stale token brings a 401 into the log and tries the rule on two tokens at once: the
    // refused one and the one that replaces it.
    cliente->setAccessToken(QStringLiteral("vencido-SEGREDO1")); // refused, then a new one
    QByteArray documento("PACIENTE-MARCADOR-42 dados clínicos");
    QBuffer origem(&documento);
    origem.open(QIODevice::ReadOnly);
    TGDFileInfo *novo = cliente->Upload(&origem, QStringLiteral("prontuario.pdf"), QStringLiteral("P"));
    ASSERT_NE(novo, nullptr);
    QBuffer destino;
    destino.open(QIODevice::WriteOnly);
    cliente->Download(novo, &destino);

    QFile log(arquivoLog);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray texto = log.readAll();
    log.close();
    EXPECT_TRUE(texto.contains(QByteArray("POST " + local.base().toUtf8() + "/upload/drive/v3/files?supportsAllDrives=true")));
    EXPECT_TRUE(texto.contains("<-- 401"));
    // The header's name stays, so a reader can tell that a token was sent, but its value is
    // masked.
    EXPECT_TRUE(texto.contains("Authorization: ***"));
    EXPECT_TRUE(texto.contains("X-Upload-Content-Type: application/pdf"));
    EXPECT_TRUE(texto.contains("\"prontuario.pdf\""));
    // Of the content only the length is written. The text has 35 letters and signs, but í takes
    // two bytes in UTF-8, so the log must say <36 bytes>.
    EXPECT_TRUE(texto.contains(QByteArray("<" + QByteArray::number(documento.size()) + " bytes>")));
    // In turn: the refused token, the start of those the double issues, the document's own text,
    // and the scheme that precedes a token in its header.
    for (const char *proibido : {"SEGREDO1", "ya29.token", "PACIENTE-MARCADOR-42", "Bearer"})
        EXPECT_FALSE(texto.contains(proibido)) << proibido;
    EXPECT_EQ(ArquivoPrivado::modo(arquivoLog), 0600);

    // A blank name stops it.
    cliente->setLogFileName(QStringLiteral("  "));
    EXPECT_EQ(cliente->LogFileName(), QString());
    cliente->GetAccountInfo();
    // One more request was made after the name was blanked, and the file has not grown by a byte.
    EXPECT_EQ(QFileInfo(arquivoLog).size(), texto.size());
}
