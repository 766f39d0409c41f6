// The complete table of service operations, grouped as the service groups them.

import type { MethodOf } from "../declare";
import { bankOperations } from "./bank";
import { catalogOperations } from "./catalog";
import { clientOperations } from "./clients";
import { companyOperations } from "./company";
import { documentOperations } from "./documents";
import { einvoicingOperations } from "./einvoicing";
import { expenseOperations } from "./expenses";
import { folderOperations } from "./folders";
import { frameOperations } from "./frame";
import { homeOperations } from "./home";
import { invoiceOperations } from "./invoices";
import { missionOperations } from "./missions";
import { planningOperations } from "./planning";
import { quoteOperations } from "./quotes";
import { receiptOperations } from "./receipts";
import { requestOperations } from "./requests";
import { sessionOperations } from "./session";

export const operations = {
  ...sessionOperations,
  ...frameOperations,
  ...companyOperations,
  ...homeOperations,
  ...catalogOperations,
  ...clientOperations,
  ...quoteOperations,
  ...invoiceOperations,
  ...einvoicingOperations,
  ...missionOperations,
  ...planningOperations,
  ...requestOperations,
  ...folderOperations,
  ...documentOperations,
  ...receiptOperations,
  ...expenseOperations,
  ...bankOperations,
};

export type Operations = typeof operations;

export type OperationName = keyof Operations;

/** Every operation as a method of the client. */
export type OperationMethods = { [Name in OperationName]: MethodOf<Operations[Name]> };

export const operationNames = Object.keys(operations) as OperationName[];
