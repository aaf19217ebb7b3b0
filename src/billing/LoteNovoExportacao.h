#pragma once
// The export of a new-standard lot as one TISS lot file (the lot editor's "XML"): re-reads the lot
// (open "A" or sent "E"), its operator (the version Op_versaoTiss, the header, the folder and the
// ZIP choice) and its guides (none or over 100 refused before any guide is read), the guides' rows,
// lines and expenses read for the whole lot in one statement each, in the lot's order (appointment
// date, time, GuID); writes every
// guide (LoteNovoGuias) and saves through LoteGravacao, all or nothing: the number, the schema
// check, the file, the ZIP, the path on the number's row and the lot's log line put on top of
// LotLog in the same statement. Whatever stops it leaves no file, no number and the lot as it
// was. Without widgets: the outcome is a value the form shows.
//
//   LoteNovoExportacao::Pedido p;
//   p.idLote = lote; p.cliId = DmClinica->cliId(); p.cliCnpjCpf = ...; p.usuario = Session.LoginPor;
//   const LoteNovoExportacao::Resultado r = LoteNovoExportacao::exporta(conn, p);
//   r.gravado() -> Desktop opens r.caminho's folder, "Arquivo criado no diretório: " + r.caminho
//   r.tipo == Pasta -> r.mensagem with an error icon; otherwise r.mensagem as a warning
#include "LoteNovoGuias.h"
#include "myProcsSistema.h"

#include <QString>

#include <functional>
#include <optional>

class DbConnection;

namespace LoteNovoExportacao {

struct Pedido
{
    qint64 idLote = 0;
    qint64 cliId = 0;       // the session's clinic: every row read is scoped by it
    QString cliCnpjCpf;     // the clinic's CNPJ or CPF, the header's identification without a code
    QString usuario;        // LoginPor, named in the log line
    // The folder of the operator's trade name, kept open; unset: its dated folder
    // (myProcs::AbreDirXML).
    std::function<myProcs::PastaXML(const QString &fantasia)> pasta;
};

struct Resultado
{
    enum class Tipo {
        Gravado,
        Recusado, // the lot, its version or its data cannot make the file (what is missing, or
                  // what the version's schema refuses, guide by guide): mensagem says what
        Pasta,    // "Não foi possível criar o diretório: <motivo>." (LoteGravacao::mensagemPasta)
        Falha,    // the schema unusable, writing or packing: the reason
        Incerto,  // the connection lost at the commit and the lot not readable again: the files
                  // and the doubt kept (LoteRegistro::Exportacao::confirma), mensagem says so; or an
                  // earlier export's doubt still stands: nothing done, mensagem says so
        Duvida    // an earlier export of the lot was in doubt and the server answered: mensagem
                  // says what is true; no number taken, no file written
    };
    Tipo tipo = Tipo::Falha;
    QString mensagem;
    QString caminho; // the XML file
    qint64 numero = 0;
    // Incerto before the export: what stands is a doubt only a person ends, and mensagem ends by
    // asking whether to set its record aside (LoteRegistro::poeDeLado)
    bool liberavel = false;
    bool gravado() const { return tipo == Tipo::Gravado; }
};

// "Este lote foi finalizado ou removido em outra estação."
QString mensagemLoteFechado();
// "Arquivo criado no diretório: " + path
QString mensagemGravado(const QString &caminho);
// The log line's action: "Gerou o arquivo em: " + path
QString acaoLog(const QString &caminho);

// Exports the lot. Database failures throw EDatabaseError (nothing saved). A doubt kept from an
// earlier export of the lot is read again before anything else (Duvida, or Incerto while it
// stands): no new number while it stands.
Resultado exporta(DbConnection &conn, const Pedido &pedido);

// What exporta answers first when an earlier export of the lot is in doubt (the doubt read again
// on a connection of its own: Duvida when settled, Incerto while it stands); none otherwise. A
// form may ask before it reads anything on its own connection, which may be the one lost.
std::optional<Resultado> duvidaDoLote(DbConnection &conn, qint64 cliId, qint64 idLote);

// The doubts kept from earlier exports of the lot, read again (LoteRegistro::confereDuvidas):
// what is now true of each one the server answered, one text each (a doubt that still stands
// says nothing here: the lot's export says so).
QStringList conferidas(DbConnection &conn, qint64 cliId, qint64 idLote);

// The guides as the export reads them, for the lot's kind ("C", "E", "H"), in the lot's order;
// used by the export and its benchmark.
QList<LoteNovoGuias::Guia> leGuias(DbConnection &conn, qint64 cliId, qint64 idLote, const QString &tipoGuia);

// The statements leGuias runs for a lot of that kind, in order, with :cli, :lote and :tipo (the
// benchmark's bare reads of the same rows).
QStringList leiturasDoLote(const QString &tipoGuia);

} // namespace LoteNovoExportacao
