// The service operations the queue calls itself, under their names in the API
// client, so that the client can be passed as it is.

export interface ScheduledActionsApi {
  /** Stops a prepared action the service is holding; fails with `TROP_TARD` once it has left. */
  cancelAction(actionId: string): Promise<unknown>;
  /** Marks a stopped prepared action as rejected. */
  rejectAction(actionId: string): Promise<unknown>;
  /** Stops the status held for a received invoice. */
  cancelReceivedStatus(receivedId: string): Promise<unknown>;
  /** The quote record, whatever its full shape; the queue reads its `lastEmail`. */
  quote(quoteId: string): Promise<object>;
  /** The invoice or credit-note record; the queue reads its `lastEmail` and `status`. */
  invoice(invoiceId: string): Promise<object>;
}
