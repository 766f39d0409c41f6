// "Client et lieu" of the invoice editor: the client choice with its kind and
// completeness, the client form (complete or new), the place, the date of the
// works and the client's purchase order.

import { useId, useState } from "react";
import type { Client } from "../../rules/records/client";
import { ClientForm } from "../clients/ClientForm";
import type { InvoiceForm } from "./invoice-form";
import { editorTexts as t } from "./invoice-texts";

export interface InvoiceClientSectionProps {
  readonly form: InvoiceForm;
  readonly clients: readonly Client[];
  readonly onChange: (patch: Partial<InvoiceForm>) => void;
  readonly onClientSaved: (client: Client) => void;
}

const filled = (text: string | null | undefined) => typeof text === "string" && text.trim() !== "";

/** The client lacks what an invoice needs: its kind, address line 1, postal code or city. */
export function clientIncomplete(client: Client): boolean {
  return !client.kind || !filled(client.addressLine1) || !filled(client.postalCode) || !filled(client.city);
}

export function clientKindLine(client: Client): string {
  if (client.kind === "PROFESSIONNEL") return t.professional + (client.siren ? t.sirenOf(client.siren) : "");
  if (client.kind === "PARTICULIER") return t.individual;
  return t.kindUnknown;
}

export function InvoiceClientSection({ form, clients, onChange, onClientSaved }: InvoiceClientSectionProps) {
  const id = useId();
  const [editing, setEditing] = useState<"closed" | "new" | "current">("closed");
  const chosen = clients.find((c) => c.id === form.clientId) ?? null;
  const incomplete = chosen !== null && clientIncomplete(chosen);
  const saved = (client: Client) => {
    setEditing("closed");
    onClientSaved(client);
  };
  return (
    <section className="quote-section" aria-labelledby={`${id}-title`}>
      <h2 id={`${id}-title`} className="section-title">
        {t.clientSection}
      </h2>
      <div className="field">
        <label className="field__label" htmlFor={`${id}-client`}>
          {t.client}
        </label>
        <select
          id={`${id}-client`}
          className="field__input"
          value={form.clientId ?? ""}
          onChange={(event) => onChange({ clientId: event.target.value === "" ? null : event.target.value })}
        >
          <option value="">{t.chooseClient}</option>
          {clients.map((c) => (
            <option key={c.id} value={c.id}>
              {c.name}
            </option>
          ))}
        </select>
        {chosen && <p className="invoice-client__kind">{clientKindLine(chosen)}</p>}
        {incomplete && <p className="page-text tone-pending">{t.incompleteClient}</p>}
      </div>
      {editing !== "closed" ? (
        <ClientForm
          key={editing === "current" ? chosen?.id : "new"}
          client={editing === "current" ? chosen : null}
          onSaved={saved}
          onCancel={() => setEditing("closed")}
        />
      ) : (
        <div className="button-row">
          {chosen && (
            <button
              type="button"
              className={incomplete ? "button button--primary" : "button"}
              onClick={() => setEditing("current")}
            >
              {t.completeClient}
            </button>
          )}
          <button type="button" className="link-button" onClick={() => setEditing("new")}>
            {t.newClient}
          </button>
        </div>
      )}
      <div className="field">
        <label className="field__label" htmlFor={`${id}-site`}>
          {t.site}
        </label>
        <textarea
          id={`${id}-site`}
          className="field__input quote-textarea"
          rows={2}
          maxLength={300}
          placeholder={t.sitePlaceholder}
          value={form.site}
          onChange={(event) => onChange({ site: event.target.value })}
        />
      </div>
      <div className="invoice-fields">
        <div className="field">
          <label className="field__label" htmlFor={`${id}-date`}>
            {t.operationDate}
          </label>
          <input
            id={`${id}-date`}
            className="field__input"
            type="date"
            value={form.operationDate}
            onChange={(event) => onChange({ operationDate: event.target.value })}
          />
        </div>
        <div className="field">
          <label className="field__label" htmlFor={`${id}-order`}>
            {t.purchaseOrder}
          </label>
          <input
            id={`${id}-order`}
            className="field__input"
            maxLength={60}
            autoComplete="off"
            value={form.purchaseOrder}
            onChange={(event) => onChange({ purchaseOrder: event.target.value })}
          />
        </div>
      </div>
    </section>
  );
}
